/*
 * Checks a building whose employees work on props around it: which props count as targets, how the
 * scan collects candidates, how employee slots get and lose their tree, and what a save restores.
 * A scan fills the candidate list with valid props in reach. Hiring an employee moves a tree from
 * that list into the employee's slot, and production draws wood from the slot's tree, looking for
 * another when it runs dry. Target slots run parallel to the employee list, so the two have to
 * shift together. The tests need flat terrain and the object grids in place before any tree is
 * created, because trees put their footprint on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Game/Components/com_ccmpprop.h"
#include "Game/Components/com_ccmptargetbuilding.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "Game/World/Object/go_gameobjservices.h"
#include "engine/console/console.h"
#include "engine/ext/placementServices.h"
#include "engine/scene/objectTypes.h"
#include "engine/sim/simBase.h"
#include "engine/terrain/hw2terrcommon.h"
#include "src/kvFileStream.h"
#include "tests/Game/Components/buildingTestSupport.h"
#include "tests/support/flatTerrain.h"
#include "tests/support/scopedService.h"

namespace {

// Oaks stand on one walkable cell, so the scan's flood passes over them.
const char* const kTargetScripts = R"(
datablock KVGameObjData(TestOakObj) { footprintXSize = 1; footprintYSize = 1; footprintSetRow = "0 3"; };
datablock KVGameObjData(TestPineObj) { footprintXSize = 1; footprintYSize = 1; footprintSetRow = "0 3"; };
datablock KVGameObjData(TestHutObj) {};
datablock CCmpPropData(TestOakProp) { collectTime = 3; collectCount = 3; };
datablock CCmpTargetBuildingData(TestHut) {
   employeeMax = 2; targetRadius = 8; addTargetDatablock = "TestOakObj"; produceWood = "0 2 4";
};
function KVGameObj::onDestroy(%this) { echoCall("onDestroy", %this.getId()); }
function SendProductionToClient(%owner, %text) {}
)";

// World position of the middle of footprint cell c, on the 64-square test terrain.
std::string CellAt(S32 c)
{
   // Cell 100 gives -512 + 100 + 0.5 = -411.5. The half keeps the position away from the cell
   // border, where a rounding error could put it in the neighbouring cell.
   return std::to_string(-512.0f + F32(c) + 0.5f);
}

// Adds terrain, grids and the placement service to the building fixture, with helpers that place
// one hut and trees at a chosen distance from it.
class TargetBuildingTest : public buildingTest::BuildingTest
{
protected:
   // Leaves room on both sides: the tests place trees from 7 cells west to 20 cells east of it.
   static constexpr S32 kHutCell = 100;

   void SetUp() override
   {
      BuildingTest::SetUp();
      KVG::CCmpProp::RegisterComponent(*manager);
      KVG::CCmpTargetBuilding::RegisterComponent(*manager);
      hwtest::TerrainLayout layout;
      layout.ghostable = false;
      hwtest::addTerrainBlock(TerrainFile::createFlat(2.0f), layout);
      // The grids are sized and reset before the scripts run, so they are ready when the first
      // tree places its footprint.
      hw2terr::ResizeGrids(64, 64);
      hw2terr::ResetAllGrids();
      Con::evaluate(kTargetScripts);
      lines().clear();
   }
   void TearDown() override
   {
      // The base is torn down first, so the grids outlive whatever it still has to remove.
      BuildingTest::TearDown();
      hw2terr::DestroyTerrainGrid();
      hw2terr::DestroyObjectGrid();
      hw2terr::DestroyDetailGrid();
   }

   // A hut of the player at the hut cell.
   KVG::CCmpTargetBuilding* MakeHut(const char* kind = "TestHut")
   {
      // Each call makes another owner at the same position, which lets the save tests load a
      // record into a second hut with the same trees in reach.
      const SimObjectId owner = SimObjectId(
         std::stoi(Eval("return new KVGameObj() { dataBlock = TestHutObj; teamNumber = 1; position = \"" +
                        CellAt(kHutCell) + " " + CellAt(kHutCell) + " 2\"; };")));
      KVG::IComponent* made = manager->CreateComponent(Sim::findObject<KVG::IDataComponentData>(kind));
      if (!made || !manager->AddComponentToObject(owner, made))
         return nullptr;
      lines().clear();
      return dynamic_cast<KVG::CCmpTargetBuilding*>(made);
   }

   // A tree of the kind on the grids, dx cells east of the hut, whose prop holds that much wood.
   KVG::CCmpProp* MakeTree(S32 dx, S32 wood, const char* kind = "TestOakObj")
   {
      // The kind selects the object's datablock alone; the prop is the oak's in each case. A pine
      // therefore holds wood like an oak and differs just in the kind the hut looks at.
      const SimObjectId owner =
         SimObjectId(std::stoi(Eval(std::string("return new KVGameObj() { dataBlock = ") + kind +
                                    "; placeFootprint = true; position = \"" + CellAt(kHutCell + dx) + " " +
                                    CellAt(kHutCell) + " 2\"; };")));
      KVG::IComponent* made =
         manager->CreateComponent(Sim::findObject<KVG::IDataComponentData>("TestOakProp"));
      if (!made || !manager->AddComponentToObject(owner, made))
         return nullptr;
      KVG::CCmpProp* prop = dynamic_cast<KVG::CCmpProp*>(made);
      // Set after the prop is attached. A wood of 0 makes a tree that a validity check treats as
      // used up.
      prop->SetPool(KVG::ICmpProp::PoolWood, wood);
      lines().clear();
      return prop;
   }

   // Turns an empty slot into id 0, so that tests can compare slots without touching a null
   // pointer.
   static SimObjectId TargetOf(const KVG::CCmpTargetBuilding* hut, S32 slot)
   {
      const KVG::KVGameObj* target = hut->GetTarget(slot);
      return target ? target->getId() : 0;
   }
   // Sorted, so that the tests do not depend on the order in which the scan meets the trees.
   static std::vector<S32> Candidates(const KVG::CCmpTargetBuilding* hut)
   {
      std::vector<S32> ids = hut->GetCandidates()->GetIds();
      std::sort(ids.begin(), ids.end());
      return ids;
   }
   static S32 Id(const KVG::CCmpProp* prop) { return S32(prop->GetOwner()); }
   std::string OnDestroy(const KVG::CCmpProp* prop) { return "onDestroy " + std::to_string(Id(prop)); }
   S64 Wood() const { return Cap(KVG::RES_WOOD)->GetCount(); }

   // Declared before its installer. Members are destroyed in reverse order, so the service is
   // uninstalled while the object still exists.
   KVG::PlacementServices placement;
   hwtest::ScopedService<KVG::IPlacementServices> installPlacement{&placement};
};

TEST_F(TargetBuildingTest, TargetKindsComeFromTheDatablock)
{
   // The hut's datablock names one kind of tree, so one entry is expected.
   const KVG::CCmpTargetBuildingData* hut = Sim::findObject<KVG::CCmpTargetBuildingData>("TestHut");
   ASSERT_NE(hut, nullptr);
   ASSERT_EQ(hut->targetDatablocks.size(), 1u);
   EXPECT_FLOAT_EQ(hut->targetRadius, 8.0f);
   // Assigning the field appends a kind instead of replacing the list. An unknown name prints a
   // message and leaves the list as it was.
   Eval("TestHut.addTargetDatablock = \"NoSuchTree\";");
   EXPECT_TRUE(printed("Could not load a tree datablock-- datablock not found"));
   EXPECT_EQ(hut->targetDatablocks.size(), 1u);
}

TEST_F(TargetBuildingTest, OnlyAPropOfATargetKindWithResourcesIsValid)
{
   const KVG::CCmpTargetBuildingData* hut = Sim::findObject<KVG::CCmpTargetBuildingData>("TestHut");
   KVG::CCmpProp* oak = MakeTree(2, 0);
   ASSERT_TRUE(hut && oak);
   KVG::KVGameObj* oakObject = KVG::GameObjectFromId(oak->GetOwner());
   // The check has a side effect: a prop of the right kind with nothing left is refused, and its
   // owner's onDestroy is called as well.
   EXPECT_FALSE(KVG::CCmpTargetBuilding::IsValidTarget(hut, oakObject));
   EXPECT_EQ(Take(), std::vector<std::string>{OnDestroy(oak)});

   // With wood in the pool the same object is accepted, and no onDestroy is called.
   oak->SetPool(KVG::ICmpProp::PoolWood, 3);
   EXPECT_TRUE(KVG::CCmpTargetBuilding::IsValidTarget(hut, oakObject));
   EXPECT_TRUE(Take().empty());

   // Another kind, or an oak without a prop, is not a target.
   KVG::KVGameObj* house = KVG::GameObjectFromId(
      SimObjectId(std::stoi(Eval("return new KVGameObj() { dataBlock = TestHouseObj; };"))));
   // Has the right datablock but no prop component. Neither this object nor the house is told to
   // go, since that is kept for a used-up prop of a target kind.
   KVG::KVGameObj* bare = KVG::GameObjectFromId(
      SimObjectId(std::stoi(Eval("return new KVGameObj() { dataBlock = TestOakObj; };"))));
   EXPECT_FALSE(KVG::CCmpTargetBuilding::IsValidTarget(hut, house));
   EXPECT_FALSE(KVG::CCmpTargetBuilding::IsValidTarget(hut, bare));
   EXPECT_TRUE(Take().empty());
}

TEST_F(TargetBuildingTest, CandidatesAreThePropsOfItsKindsWithinTheRadius)
{
   KVG::CCmpTargetBuilding* hut = MakeHut();
   ASSERT_NE(hut, nullptr);
   // The radius is 8 cells. The trees 3 and 7 cells away are in reach and the one at 12 is not.
   // The pine is near enough but of another kind, and the dry oak holds no wood.
   KVG::CCmpProp* near = MakeTree(3, 5);
   KVG::CCmpProp* edge = MakeTree(-7, 5);
   KVG::CCmpProp* far = MakeTree(12, 5);
   KVG::CCmpProp* pine = MakeTree(2, 5, "TestPineObj");
   KVG::CCmpProp* dry = MakeTree(4, 0);
   ASSERT_TRUE(near && edge && far && pine && dry);
   EXPECT_TRUE(placement.IsTargetBuilding(hut->GetOwnerObject()));
   EXPECT_FALSE(placement.IsTargetBuilding(KVG::GameObjectFromId(near->GetOwner())));

   ASSERT_TRUE(hut->RefreshCandidates());
   std::vector<S32> expected = {Id(near), Id(edge)};
   std::sort(expected.begin(), expected.end());
   EXPECT_EQ(Candidates(hut), expected);
   // The empty oak in reach was told to go.
   EXPECT_EQ(Take(), std::vector<std::string>{OnDestroy(dry)});
   EXPECT_TRUE(hut->HasTargets());
   EXPECT_EQ(placement.CountAvailableTargets(hut->GetOwnerObject()), 1);
   // Without employees no shortage is reported.
   EXPECT_EQ(hut->GetStatusBits(), 0u);

   // The list goes with the component.
   const SimObjectId list = hut->GetCandidates()->getId();
   manager->DestroyComponent(hut);
   EXPECT_EQ(Sim::findObject(list), nullptr);
}

// At shutdown every object goes in turn, the candidate list possibly before its building.
TEST_F(TargetBuildingTest, TheCandidateListMayGoBeforeItsBuilding)
{
   KVG::CCmpTargetBuilding* hut = MakeHut();
   ASSERT_NE(hut, nullptr);
   // The getter hands out a const list, but the test has to delete it the way the simulation
   // would. The hut must then report no list, refuse to scan and still be destroyed without
   // touching the deleted one.
   const_cast<KVG::KVGameObjList*>(hut->GetCandidates())->deleteObject();
   EXPECT_EQ(hut->GetCandidates(), nullptr);
   EXPECT_FALSE(hut->RefreshCandidates());
   manager->DestroyComponent(hut);
}

TEST_F(TargetBuildingTest, ATreeDeletedUnderItsWorkerLeavesTheSlotToBeFilledAgain)
{
   KVG::CCmpTargetBuilding* hut = MakeHut();
   KVG::CCmpProp* oak = MakeTree(2, 5);
   ASSERT_TRUE(hut && oak);
   // The second tree is created after the hiring, so the slot can only have received the first.
   const SimObjectId a = MakeSettler();
   ASSERT_TRUE(hut->AddEmployee(a));
   ASSERT_EQ(TargetOf(hut, 0), oak->GetOwner());
   KVG::CCmpProp* next = MakeTree(-2, 5);
   ASSERT_NE(next, nullptr);
   // Deleting the object empties the slot but does not dismiss the employee, who simply has no
   // target until the next production.
   Sim::findObject(oak->GetOwner())->deleteObject();
   EXPECT_EQ(hut->GetEmployeeTarget(a), 0u);
   const S64 before = Wood();
   // One employee yields 2 wood by the table "0 2 4". The empty slot is filled before the wood is
   // taken, so the new tree drops from 5 to 3 within the same tick.
   hut->ProduceResources(false);
   EXPECT_EQ(Wood(), before + 2);
   EXPECT_EQ(TargetOf(hut, 0), next->GetOwner());
   EXPECT_EQ(next->GetPool(KVG::ICmpProp::PoolWood), 3);
}

TEST_F(TargetBuildingTest, TwoEmployeesShareOneTreeAndMoveOnWhenItRunsDry)
{
   KVG::CCmpTargetBuilding* hut = MakeHut();
   // With a single tree in reach the second employee finds no free candidate and joins the first
   // one's tree. A tree being worked on is no longer a candidate, so the list ends up empty.
   KVG::CCmpProp* first = MakeTree(2, 3);
   ASSERT_TRUE(hut && first);
   const SimObjectId a = MakeSettler(), b = MakeSettler();
   ASSERT_TRUE(hut->AddEmployee(a));
   ASSERT_TRUE(hut->AddEmployee(b));
   EXPECT_EQ(TargetOf(hut, 0), first->GetOwner());
   EXPECT_EQ(TargetOf(hut, 1), first->GetOwner());
   EXPECT_EQ(hut->GetEmployeeTarget(b), first->GetOwner());
   EXPECT_TRUE(Candidates(hut).empty());

   // Four wood a tick for two employees: the first tree gives 3, the next one the rest.
   KVG::CCmpProp* second = MakeTree(-3, 5);
   ASSERT_NE(second, nullptr);
   const S64 before = Wood();
   // Drops the lines written so far, so that the checks below see this tick alone.
   Take();
   // Each employee is due 2. The first takes 2 of the 3 wood; the second gets the last 1 there and
   // another 1 from the new tree, which falls from 5 to 4. The second slot moves to the new tree.
   hut->ProduceResources(false);
   EXPECT_EQ(Wood(), before + 4);
   EXPECT_TRUE(first->IsEmpty());
   EXPECT_EQ(second->GetPool(KVG::ICmpProp::PoolWood), 4);
   const std::vector<std::string> said = Take();
   // Two slots shared the tree, yet its owner is told to go once.
   EXPECT_EQ(std::count(said.begin(), said.end(), OnDestroy(first)), 1);
   EXPECT_NE(std::find(said.begin(), said.end(), "SendProduction 0 4 0 0"), said.end());
   EXPECT_EQ(TargetOf(hut, 1), second->GetOwner());

   // The idle slot joins the other on the second tree until it is gone too; then wood is short.
   hut->ProduceResources(false);
   EXPECT_EQ(TargetOf(hut, 0), second->GetOwner());
   EXPECT_EQ(second->GetPool(KVG::ICmpProp::PoolWood), 0);
   EXPECT_EQ(Wood(), before + 8);
   EXPECT_FALSE(hut->HasStatus(KVG::ICmpBuilding::StatusNoWood));
   Take();
   // Now neither slot finds a tree. Nothing is produced, the spent tree is told to go and the wood
   // shortage is raised.
   hut->ProduceResources(false);
   EXPECT_EQ(Wood(), before + 8);
   EXPECT_TRUE(hut->HasStatus(KVG::ICmpBuilding::StatusNoWood));
   EXPECT_FALSE(hut->HasStatus(KVG::ICmpBuilding::StatusNoGold));
   const std::vector<std::string> dry = Take();
   EXPECT_NE(std::find(dry.begin(), dry.end(), OnDestroy(second)), dry.end());
   EXPECT_NE(std::find(dry.begin(), dry.end(), "onStatusChange 6 1"), dry.end());
   // A match at position 0 makes this a prefix test. No production may be reported to the client
   // in a tick that yields nothing.
   EXPECT_EQ(std::count_if(dry.begin(), dry.end(),
                           [](const std::string& line) { return line.rfind("Send", 0) == 0; }),
             0);
   EXPECT_FALSE(hut->HasTargets());
   EXPECT_EQ(hut->GetEmployeeTarget(a), 0u);

   // A tree with wood in reach clears the shortage.
   MakeTree(5, 2);
   // The scan by itself lifts the shortage; no production tick is needed in between.
   ASSERT_TRUE(hut->RefreshCandidates());
   EXPECT_FALSE(hut->HasStatus(KVG::ICmpBuilding::StatusNoWood));
   const std::vector<std::string> found = Take();
   EXPECT_NE(std::find(found.begin(), found.end(), "onStatusChange 6 0"), found.end());
}

TEST_F(TargetBuildingTest, AHutWithoutTreesInReachIsShortOfWood)
{
   KVG::CCmpTargetBuilding* hut = MakeHut();
   ASSERT_NE(hut, nullptr);
   // At 20 cells the tree is well outside the radius of 8.
   MakeTree(20, 5);
   // Hiring succeeds even without a tree. The slot stays empty, and the shortage is reported at
   // once, before any production.
   EXPECT_TRUE(hut->AddEmployee(MakeSettler()));
   EXPECT_EQ(TargetOf(hut, 0), 0u);
   EXPECT_TRUE(hut->HasStatus(KVG::ICmpBuilding::StatusNoWood));
   const S64 before = Wood();
   hut->ProduceResources(false);
   EXPECT_EQ(Wood(), before);
   // A slot outside the employees is refused.
   EXPECT_FALSE(hut->AssignTarget(1));
   EXPECT_FALSE(hut->AssignTarget(-1));
}

TEST_F(TargetBuildingTest, RemovingTheFirstEmployeeMovesTheSecondOnesTreeIntoItsSlot)
{
   KVG::CCmpTargetBuilding* hut = MakeHut();
   KVG::CCmpProp* oak1 = MakeTree(2, 5);
   KVG::CCmpProp* oak2 = MakeTree(-2, 5);
   ASSERT_TRUE(hut && oak1 && oak2);
   const SimObjectId a = MakeSettler(), b = MakeSettler();
   ASSERT_TRUE(hut->AddEmployee(a));
   ASSERT_TRUE(hut->AddEmployee(b));
   // Both trees are two cells away, so the test reads which employee got which instead of assuming
   // an order.
   const SimObjectId treeA = TargetOf(hut, 0), treeB = TargetOf(hut, 1);
   EXPECT_NE(treeA, treeB);
   EXPECT_NE(treeA, 0u);
   EXPECT_NE(treeB, 0u);

   // The second employee moves from index 1 to 0 and the target has to move along. Otherwise this
   // employee would be working on the tree of the one who left.
   hut->RemoveEmployee(a);
   EXPECT_EQ(hut->GetEmployeeCount(), 1);
   EXPECT_EQ(hut->GetEmployee(0), b);
   EXPECT_EQ(TargetOf(hut, 0), treeB);
   EXPECT_EQ(hut->GetEmployeeTarget(b), treeB);
   EXPECT_EQ(hut->GetEmployeeTarget(a), 0u);
   EXPECT_EQ(Candidates(hut), std::vector<S32>{S32(treeB)});
   // The next scan finds the first employee's tree again, and not the one still worked on.
   ASSERT_TRUE(hut->RefreshCandidates());
   EXPECT_EQ(Candidates(hut), std::vector<S32>{S32(treeA)});
   // Removing someone not employed changes nothing.
   hut->RemoveEmployee(a);
   EXPECT_EQ(TargetOf(hut, 0), treeB);
}

TEST_F(TargetBuildingTest, TheConsoleTellsWhereEmployeesWork)
{
   KVG::CCmpTargetBuilding* hut = MakeHut();
   KVG::CCmpProp* oak = MakeTree(2, 5);
   // A plain building without targets, to show that the same console calls also answer on it.
   KVG::CCmpBuilding* house = MakeBuilding();
   ASSERT_TRUE(hut && oak && house);
   const SimObjectId a = MakeSettler(), idle = MakeSettler();
   ASSERT_TRUE(hut->AddEmployee(a));
   const std::string h = std::to_string(hut->getId());
   EXPECT_EQ(Eval("return " + h + ".employeesWorkExternally();"), "1");
   EXPECT_EQ(Eval("return " + std::to_string(house->getId()) + ".employeesWorkExternally();"), "0");
   // Takes an employee's id, not a slot. Someone who is not employed, or a building that has no
   // targets, gives 0.
   EXPECT_EQ(Eval("return " + h + ".getEmployeeTarget(" + std::to_string(a) + ");"), std::to_string(Id(oak)));
   EXPECT_EQ(Eval("return " + h + ".getEmployeeTarget(" + std::to_string(idle) + ");"), "0");
   EXPECT_EQ(
      Eval("return " + std::to_string(house->getId()) + ".getEmployeeTarget(" + std::to_string(a) + ");"),
      "0");
}

TEST_F(TargetBuildingTest, TheOwnerOfACollectablePropIsMarkedAsProp)
{
   // With both collectTime and collectCount at 0 the prop can be neither worked on nor picked up,
   // so it does not count as collectable.
   Eval("datablock CCmpPropData(TestRock) { collectTime = 0; collectCount = 0; };");
   KVG::CCmpProp* oak = MakeTree(2, 5);
   ASSERT_NE(oak, nullptr);
   EXPECT_TRUE(KVG::IGameObjServices::Get().IsCollectableProp(oak));
   // The type bit sits on the owning game object, not on the component, and is there once the prop
   // has been attached.
   EXPECT_NE(KVG::GameObjectFromId(oak->GetOwner())->getType() & PropObjectType, 0u);

   const SimObjectId rock =
      SimObjectId(std::stoi(Eval("return new KVGameObj() { dataBlock = TestHouseObj; };")));
   KVG::IComponent* made = manager->CreateComponent(Sim::findObject<KVG::IDataComponentData>("TestRock"));
   ASSERT_TRUE(made && manager->AddComponentToObject(rock, made));
   EXPECT_FALSE(KVG::IGameObjServices::Get().IsCollectableProp(made));
   EXPECT_EQ(KVG::GameObjectFromId(rock)->getType() & PropObjectType, 0u);
   // Null is accepted and is simply not a prop.
   EXPECT_FALSE(KVG::IGameObjServices::Get().IsCollectableProp(nullptr));
}

// Adds a saved-game service, through which records refer to objects by save id, and helpers that
// write records with a hand-made target part.
class TargetBuildingSaveTest : public TargetBuildingTest
{
protected:
   std::string Path(const char* name) const { return dir.path() + "/" + name; }

   // The building's own part of a record, then the ints given.
   void WriteTail(KVG::CCmpTargetBuilding* from, const char* name, const std::vector<S32>& ints)
   {
      KVG::FileStream out(KVG::String(Path(name).c_str()), false);
      // The qualified name bypasses the virtual call, so just the base part is written. The ints
      // then stand for the target part: a target count, that many save ids, a candidate count and
      // its save ids.
      ASSERT_TRUE(from->ICmpBuilding::SaveToFile(out));
      for (const S32 value : ints)
         out.WriteInt(value);
      ASSERT_TRUE(out.Close());
   }
   bool Load(KVG::CCmpTargetBuilding* into, const char* name)
   {
      // Opens the file anew, so each load starts at the beginning of the record.
      KVG::FileStream in(KVG::String(Path(name).c_str()), true);
      return into->LoadFromFile(in);
   }

   buildingTest::TestSavedGame saved;
   hwtest::ScopedService<KVG::ISavedGame> installSaved{&saved};
};

TEST_F(TargetBuildingSaveTest, TargetsAndCandidatesRoundTripByTheirSaveIds)
{
   KVG::CCmpTargetBuilding* hut = MakeHut();
   KVG::CCmpProp* oak1 = MakeTree(2, 5);
   KVG::CCmpProp* oak2 = MakeTree(-2, 5);
   KVG::CCmpProp* oak3 = MakeTree(3, 5);
   ASSERT_TRUE(hut && oak1 && oak2 && oak3);
   const SimObjectId a = MakeSettler(), b = MakeSettler();
   // The employees and trees have to be known to the service, since the load finds them again by
   // save id.
   for (const SimObjectId id : {a, b, oak1->GetOwner(), oak2->GetOwner(), oak3->GetOwner()})
      saved.Add(id);
   ASSERT_TRUE(hut->AddEmployee(a));
   ASSERT_TRUE(hut->AddEmployee(b));
   // Three trees were in reach and two went to the employees, which leaves one candidate.
   ASSERT_EQ(hut->GetCandidates()->GetSize(), 1u);
   {
      KVG::FileStream out(KVG::String(Path("hut.sav").c_str()), false);
      ASSERT_TRUE(hut->SaveToFile(out));
      ASSERT_TRUE(out.Close());
   }
   // A separate hut with no employees or targets of its own, so whatever it shows afterwards came
   // from the record.
   KVG::CCmpTargetBuilding* loaded = MakeHut();
   ASSERT_NE(loaded, nullptr);
   ASSERT_TRUE(Load(loaded, "hut.sav"));
   EXPECT_EQ(loaded->GetEmployeeCount(), 2);
   EXPECT_EQ(loaded->GetEmployee(1), b);
   EXPECT_EQ(TargetOf(loaded, 0), TargetOf(hut, 0));
   EXPECT_EQ(TargetOf(loaded, 1), TargetOf(hut, 1));
   EXPECT_EQ(Candidates(loaded), Candidates(hut));

   // A candidate that is not found again is skipped.
   saved.objects.erase(KVG::GameObjectFromId(SimObjectId(hut->GetCandidates()->GetIds()[0]))->GetSaveID());
   KVG::CCmpTargetBuilding* partial = MakeHut();
   ASSERT_TRUE(Load(partial, "hut.sav"));
   EXPECT_TRUE(Candidates(partial).empty());
   EXPECT_EQ(TargetOf(partial, 0), TargetOf(hut, 0));
}

TEST_F(TargetBuildingSaveTest, ADamagedRecordIsRefusedAndStoresNothing)
{
   KVG::CCmpTargetBuilding* hut = MakeHut();
   KVG::CCmpProp* oak = MakeTree(2, 5);
   ASSERT_TRUE(hut && oak);
   saved.Add(oak->GetOwner());
   ASSERT_TRUE(hut->AddEmployee(MakeSettler()));
   // Kept to compare against after each refused load.
   const SimObjectId target = TargetOf(hut, 0);
   ASSERT_NE(target, 0u);

   // The other hut's record has no employees and a different state.
   KVG::CCmpTargetBuilding* other = MakeHut();
   ASSERT_NE(other, nullptr);
   // Makes the base part of the record differ from the hut in state as well as in employees, so a
   // load that stored it before checking the tail would be noticed.
   other->ForceState(KVG::ICmpBuilding::Production);
   const S32 oakId = KVG::GameObjectFromId(oak->GetOwner())->GetSaveID();
   // The hut has two employee slots, so a count of 3 is too many even though the ids are there.
   // The huge counts must be refused by comparing them with what the file holds. The last record
   // ends after its one target, where the candidate count is due.
   const struct
   {
      const char* what;
      std::vector<S32> tail;
   } cases[] = {
      {"more targets than employee slots", {3, oakId, oakId, oakId, 0}},
      {"a negative target count", {-1, 0}},
      {"a target count the file cannot hold", {0x7FFFFFFF}},
      {"a negative candidate count", {0, -1}},
      {"a candidate count the file cannot hold", {0, 0x7FFFFFFF, oakId}},
      {"no candidate count", {1, oakId}},
   };
   // The same hut goes through all the cases, so each refusal has to leave it as it was for the
   // next one.
   for (const auto& c : cases) {
      WriteTail(other, "bad.sav", c.tail);
      EXPECT_FALSE(Load(hut, "bad.sav")) << c.what;
      EXPECT_EQ(hut->GetEmployeeCount(), 1) << c.what;
      EXPECT_NE(hut->GetState(), KVG::ICmpBuilding::Production) << c.what;
      EXPECT_EQ(TargetOf(hut, 0), target) << c.what;
   }
   // The same tail made whole loads.
   WriteTail(other, "good.sav", {1, oakId, 1, oakId});
   EXPECT_TRUE(Load(hut, "good.sav"));
   EXPECT_EQ(hut->GetState(), KVG::ICmpBuilding::Production);
   EXPECT_EQ(hut->GetEmployeeCount(), 0);
   EXPECT_EQ(TargetOf(hut, 0), oak->GetOwner());
   EXPECT_EQ(Candidates(hut), std::vector<S32>{Id(oak)});
}

} // namespace
