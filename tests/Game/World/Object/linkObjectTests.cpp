// Link objects: chains resized within their datablock's bounds, laid out from the head,
// sized across a waterway, deleted from any piece, carried to the client, walked over, and
// the path regions they open on the land grid.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Game/World/Object/go_linkobject.h"
#include "engine/scene/objectTypes.h"
#include "tests/Game/World/Object/gridTestSupport.h"

using namespace gridTest;
using KVG::KVGameObj;
using KVG::KVLinkObj;

namespace {

class LinkObjectTest : public GridPlacementTest
{
protected:
   void TearDown() override
   {
      if (KVLinkObj::IsMissionLoading())
         KVLinkObj::StopMissionLoad();
      GridPlacementTest::TearDown();
   }

   // Pieces of 3 x 2 cells with a deck of code 1; each piece 2 units past the one before.
   void bridgeData(const std::string& extra = "maxLinkCount = 10;")
   {
      footprintData("DeckData", {"1 1 1", "1 1 1"});
      footprintData("RampData", {"1 1 1", "1 1 1"});
      footprintData("BridgeData", {"1 1 1", "1 1 1"},
                    "middleLink = \"DeckData 0 2\"; endLink = \"RampData 0 2\"; startLink = \"0 2 0\";"
                    "minLinkCount = 2; " +
                       extra,
                    "KVLinkObjData");
   }
   KVLinkObj* bridge(const char* name = "Bridge", S32 fx = 100, S32 fy = 90, const std::string& extra = "")
   {
      return dynamic_cast<KVLinkObj*>(place(name, "BridgeData", fx, fy, "KVLinkObj", extra));
   }
   static std::vector<KVLinkObj*> pieces(KVLinkObj* head)
   {
      std::vector<KVLinkObj*> out;
      for (KVLinkObj* p = head; p; p = p->GetNext())
         out.push_back(p);
      return out;
   }
   // Water over footprint rows [y0, y1) of columns [x0, x1).
   static void river(S32 x0, S32 x1, S32 y0, S32 y1)
   {
      for (S32 x = x0; x < x1; x++)
         for (S32 y = y0; y < y1; y++)
            tile(x, y).water = 1;
   }
};

TEST_F(LinkObjectTest, AChainGrowsAndShrinksKeepingItsHeadAndEnd)
{
   addTerrain();
   bridgeData();
   KVLinkObj* head = bridge();
   ASSERT_NE(head, nullptr);
   EXPECT_EQ(head->GetLinkCount(), 2);
   ASSERT_EQ(pieces(head).size(), 2u);
   KVLinkObj* end = head->GetLastLink();
   EXPECT_EQ(end->getDataBlock()->getName(), StringTable->insert("RampData"));
   EXPECT_TRUE(end->getType() & WalkingObjectType);
   // The object manager saves only the head's building.
   const KVG::ILinkChainMember* member = dynamic_cast<const KVG::ILinkChainMember*>(end);
   ASSERT_NE(member, nullptr);
   EXPECT_FALSE(member->IsChainHead());

   ASSERT_TRUE(head->SetLinkCount(5));
   std::vector<KVLinkObj*> five = pieces(head);
   ASSERT_EQ(five.size(), 5u);
   EXPECT_EQ(five.back(), end);
   for (size_t i = 1; i < 4; i++) {
      EXPECT_EQ(five[i]->getDataBlock()->getName(), StringTable->insert("DeckData"));
      EXPECT_FALSE(five[i]->IsChainHead());
      EXPECT_EQ(five[i]->GetFirstLink(), head);
   }
   // Each piece lies 2 units past the one before along the head's forward axis.
   EXPECT_FLOAT_EQ(end->getPosition().y - head->getPosition().y, 8.0f);

   const SimObjectId firstMiddle = five[1]->getId();
   ASSERT_TRUE(head->SetLinkCount(3));
   std::vector<KVLinkObj*> three = pieces(head);
   ASSERT_EQ(three.size(), 3u);
   EXPECT_EQ(three[0], head);
   EXPECT_EQ(three[1]->getId(), firstMiddle);
   EXPECT_EQ(three[2], end);
   EXPECT_EQ(end->GetPrevious(), three[1]);
   EXPECT_FLOAT_EQ(end->getPosition().y - head->getPosition().y, 4.0f);
   EXPECT_STREQ(run("return Bridge.getLinkCount();"), "3");
   EXPECT_STREQ(run("return Bridge.getNextLinkObj().getNextLinkObj() == Bridge.getLastLinkObj();"), "1");
   EXPECT_STREQ(
      run("return Bridge.getLastLinkObj().isLastLinkObj() && !Bridge.getLastLinkObj().isFirstLinkObj();"),
      "1");
   // Counts outside the bounds are refused.
   EXPECT_FALSE(head->SetLinkCount(1));
   EXPECT_FALSE(head->SetLinkCount(11));
   EXPECT_EQ(pieces(head).size(), 3u);
}

TEST_F(LinkObjectTest, BoundsAndMissingDatablocksRefuseCounts)
{
   addTerrain();
   bridgeData("");
   // maxLinkCount 0: every count is refused and the chain stays empty.
   KVLinkObj* head = bridge();
   EXPECT_EQ(head->GetLinkCount(), 0);
   EXPECT_EQ(head->GetNext(), nullptr);
   EXPECT_FALSE(head->SetLinkCount(2));

   footprintData("PlankData", {"1"});
   footprintData("StubData", {"1"}, "endLink = \"PlankData 0 1\"; minLinkCount = 2; maxLinkCount = 10;",
                 "KVLinkObjData");
   KVLinkObj* stub = dynamic_cast<KVLinkObj*>(place("Stub", "StubData", 20, 20, "KVLinkObj"));
   EXPECT_EQ(stub->GetLinkCount(), 2);
   // No middle datablock: a chain of more than two cannot be built.
   EXPECT_FALSE(stub->SetLinkCount(5));
   run("updateServerLength(Stub, 1000000);");
   EXPECT_EQ(stub->GetLinkCount(), 2);
   EXPECT_EQ(pieces(stub).size(), 2u);
}

TEST_F(LinkObjectTest, OffsetsAnglesAndTheCentre)
{
   addTerrain();
   bridgeData();
   // The middle offset keeps its own storage when startLink is set afterwards.
   run("BridgeData.middleLink = \"DeckData 0 3\"; BridgeData.startLink = \"1 2 3\";");
   KVG::KVLinkObjData* data = Sim::findObject<KVG::KVLinkObjData>("BridgeData");
   EXPECT_EQ(data->middleOffset, Point2F(0.0f, 3.0f));
   EXPECT_EQ(data->startLink, Point3F(1.0f, 2.0f, 3.0f));

   KVLinkObj* head = bridge("Bridge", 100, 90, "adjustAngle = 1.5707963;");
   EXPECT_STREQ(run("return mFloor(Bridge.getAngle() + 0.5);"), "90");
   ASSERT_TRUE(head->SetLinkCount(4));
   // Layout 1: the first half (start and one middle offset).
   const Point2F centre = head->GetCenterOffset();
   EXPECT_NEAR(centre.x, 1.0f, 1e-4f);
   EXPECT_NEAR(centre.y, 5.0f, 1e-4f);
   ASSERT_TRUE(head->SetLinkCount(5));
   EXPECT_NEAR(head->GetCenterOffset().y, 6.5f, 1e-4f);
}

TEST_F(LinkObjectTest, HeadsAddedDuringAMissionLoadWaitForItsEnd)
{
   addTerrain();
   bridgeData();
   run("startMissionLoad();");
   KVLinkObj* kept = bridge("Kept", 100, 90, "loadLength = 4;");
   bridge("Gone", 110, 90, "loadLength = 3;");
   EXPECT_EQ(kept->GetLinkCount(), 0);
   run("Gone.delete(); stopMissionLoad();");
   EXPECT_EQ(kept->GetLinkCount(), 4);
   EXPECT_EQ(pieces(kept).size(), 4u);
   EXPECT_FALSE(KVLinkObj::IsMissionLoading());
}

TEST_F(LinkObjectTest, AGameLoadTurnsLoadedBridgesBackAndPutsThemOnTheGrids)
{
   addTerrain();
   bridgeData("maxLinkCount = 10; addCmpData = \"BuildingPart\";");
   run("startMissionLoad();");
   KVLinkObj* head = bridge("Loaded", 100, 90, "loadLength = 3; adjustAngle = 1.5707963;");
   // Held back and turned away by its angle while the load runs.
   EXPECT_EQ(head->GetLinkCount(), 0);
   EXPECT_NEAR(head->getTransform()(1, 0), -1.0f, 1e-5f);
   placement.states[head->getId()] = 2;
   run("stopGameLoad();");
   EXPECT_FALSE(KVLinkObj::IsMissionLoading());
   EXPECT_NEAR(head->getTransform()(0, 0), 1.0f, 1e-5f);
   EXPECT_TRUE(head->GetPlaceFootprint());
   const Point2I origin = hw2terr::GetFootprintOrigin(*head);
   EXPECT_EQ(tile(origin.x, origin.y).entries.size(), 1u);
   // The path region went in place (and was marked so).
   EXPECT_TRUE(head->GetClearRegion());
}

TEST_F(LinkObjectTest, ABridgeSizesItselfAcrossAWaterway)
{
   addTerrain();
   bridgeData();
   KVLinkObj* head = bridge();
   // Water over rows 100..108; the head faces +y.
   river(80, 130, 100, 109);
   const F32 y = kOrigin + 104.5f;
   EXPECT_TRUE(head->AdjustLengthToWaterway(Point3F(kOrigin + 105.5f, y, 2.0f)));
   // Banks at rows 99 and 109, ten units apart: start and end reach 4, three middles the rest.
   EXPECT_EQ(head->GetLinkCount(), 5);
   EXPECT_TRUE(head->IsPlacementValid());
   EXPECT_TRUE(hw2terr::TestObjectPlacement(head->GetLastLink()));
   EXPECT_FLOAT_EQ(head->getPosition().y, kOrigin + 99.5f);
   EXPECT_FLOAT_EQ(head->getPosition().z, 5.0f);

   // A stretch longer than ten pieces allows does not fit.
   river(80, 130, 109, 140);
   EXPECT_FALSE(head->AdjustLengthToWaterway(Point3F(kOrigin + 105.5f, y, 2.0f)));
   EXPECT_EQ(head->GetLinkCount(), 2);
   EXPECT_FALSE(head->IsPlacementValid());
   EXPECT_FALSE(hw2terr::TestObjectPlacement(head));
}

TEST_F(LinkObjectTest, AHeadFacingBackAlongAnAxisFitsToo)
{
   addTerrain();
   bridgeData();
   KVLinkObj* head = bridge();
   head->SetHeading(M_PI_F / 2.0f); // forward is now -x
   river(100, 103, 60, 120);
   EXPECT_TRUE(head->AdjustLengthToWaterway(Point3F(kOrigin + 101.5f, kOrigin + 90.5f, 2.0f)));
   EXPECT_FLOAT_EQ(head->getPosition().x, kOrigin + 103.5f);
   EXPECT_EQ(head->GetLinkCount(), 2);
}

TEST_F(LinkObjectTest, AHigherFarBankDoesNotFit)
{
   TerrainBlock* block = addTerrain();
   bridgeData();
   KVLinkObj* head = bridge();
   head->SetLinkCount(6);
   river(80, 130, 100, 108);
   // Raise the ground from the far bank on (terrain rows 27 and up).
   for (S32 gy = 27; gy < 256; gy++)
      for (S32 gx = 0; gx < 256; gx++)
         block->getFile()->setHeight(gx, gy, 10.0f);
   EXPECT_FALSE(head->AdjustLengthToWaterway(Point3F(kOrigin + 105.5f, kOrigin + 104.5f, 2.0f)));
   EXPECT_EQ(head->GetLinkCount(), 2);
}

TEST_F(LinkObjectTest, DeletingFromAMiddlePieceTakesTheWholeChain)
{
   addTerrain();
   bridgeData();
   KVLinkObj* head = bridge();
   head->SetLinkCount(4);
   std::vector<SimObjectId> ids;
   for (KVLinkObj* p : pieces(head))
      ids.push_back(p->getId());
   // Until the server has sent the pieces the script is asked to take the client's down.
   run("function KVLinkObj::RemoveAllClientNodes(%this) { $clientNodes = %this; }");
   run("$clientNodes = 0; Bridge.getNextLinkObj().deleteObject();");
   EXPECT_STREQ(run("return $clientNodes == Bridge.getId();"), "1");
   EXPECT_NE(Sim::findObject(ids[2]), nullptr);

   connect();
   step(4);
   for (KVLinkObj* p : pieces(head))
      EXPECT_TRUE(p->AreLinksSent());
   run("Bridge.getNextLinkObj().getNextLinkObj().deleteObject();");
   for (const SimObjectId id : ids)
      EXPECT_EQ(Sim::findObject(id), nullptr);
   step(2);
}

TEST_F(LinkObjectTest, APieceDeletedOnItsOwnLeavesNoLinkBehind)
{
   addTerrain();
   bridgeData();
   KVLinkObj* head = bridge();
   head->SetLinkCount(4);
   std::vector<KVLinkObj*> chain = pieces(head);
   chain[1]->SimObject::deleteObject();
   EXPECT_EQ(head->GetNext(), nullptr);
   EXPECT_EQ(chain[2]->GetPrevious(), nullptr);
   EXPECT_EQ(chain[3]->GetFirstLink(), chain[2]);
   EXPECT_EQ(pieces(head).size(), 1u);
}

TEST_F(LinkObjectTest, TheClientGhostsFormTheSameChain)
{
   addTerrain();
   connect();
   bridgeData();
   KVLinkObj* head = bridge();
   head->SetLinkCount(4);
   step(4);
   KVLinkObj* ghostHead = ghostOf<KVLinkObj>(head);
   ASSERT_NE(ghostHead, nullptr);
   EXPECT_TRUE(ghostHead->IsChainHead());
   EXPECT_EQ(ghostHead->GetLinkCount(), 4);
   std::vector<KVLinkObj*> ghosts = pieces(ghostHead);
   ASSERT_EQ(ghosts.size(), 4u);
   std::vector<KVLinkObj*> servers = pieces(head);
   for (size_t i = 0; i < 4; i++)
      EXPECT_EQ(ghosts[i], ghostOf<KVLinkObj>(servers[i]));

   // Growing and shrinking on the server reach the client, the relinked pieces too.
   head->SetLinkCount(6);
   step(4);
   EXPECT_EQ(pieces(ghostHead).size(), 6u);
   head->SetLinkCount(3);
   step(4);
   std::vector<KVLinkObj*> three = pieces(ghostHead);
   ASSERT_EQ(three.size(), 3u);
   EXPECT_EQ(three[2], ghostOf<KVLinkObj>(head->GetLastLink()));
   EXPECT_EQ(three[2]->GetPrevious(), three[1]);
   head->SetLinkCount(2);
   step(4);
   EXPECT_EQ(pieces(ghostHead).size(), 2u);
}

TEST_F(LinkObjectTest, TheClientBuildsItsOwnPiecesWhileDraggingAndTakesThemDown)
{
   addTerrain();
   connect();
   bridgeData();
   KVLinkObj* head = bridge();
   step(4);
   KVLinkObj* ghostHead = ghostOf<KVLinkObj>(head);
   ASSERT_NE(ghostHead, nullptr);
   ASSERT_EQ(ghostHead->GetLinkCount(), 2);
   run("function KVLinkObj::updateServerLength(%this, %n) { $askedLength = %n; }");
   ASSERT_TRUE(ghostHead->SetLinkCount(4));
   EXPECT_STREQ(run("return $askedLength;"), "4");
   std::vector<KVLinkObj*> drag = pieces(ghostHead);
   ASSERT_EQ(drag.size(), 4u);
   EXPECT_TRUE(drag[1]->IsClientBuilt());
   EXPECT_TRUE(drag[1]->isGhost());
   EXPECT_FALSE(drag[3]->IsClientBuilt());
   const SimObjectId own = drag[1]->getId();

   // The client's own pieces go; the server's ghosts stay, unlinked from them.
   run("removeAllClientNodes(" + std::to_string(ghostHead->getId()) + ");");
   EXPECT_EQ(Sim::findObject(own), nullptr);
   EXPECT_EQ(ghostHead->GetNext(), nullptr);
   EXPECT_NE(ghostOf<KVLinkObj>(head->GetLastLink()), nullptr);

   // The server follows the asked length; its new pieces replace nothing on the client now.
   run("updateServerLength(" + std::to_string(head->getId()) + ", 4);");
   step(6);
   EXPECT_EQ(pieces(ghostHead).size(), 4u);
}

TEST_F(LinkObjectTest, AWalkerCrossesABridgeAtTheBridgesHeight)
{
   addTerrain();
   connect();
   bridgeData();
   KVLinkObj* head = bridge("Bridge", 100, 90);
   head->SetLinkCount(4);
   head->setPosition(Point3F(kOrigin + 100.5f, kOrigin + 90.5f, 4.0f));
   step(4);
   // Every piece's ghost is a deck 2 wide, 2 long and 1 thick.
   for (KVLinkObj* p : pieces(head))
      if (KVLinkObj* ghost = ghostOf<KVLinkObj>(p))
         ghost->setObjBox(Box3F(-1.0f, -1.0f, 0.0f, 1.0f, 1.0f, 1.0f));
      else
         ADD_FAILURE() << "no ghost";

   run("datablock KVGameObjData(WalkerData) { addCmpData = \"CharacterPart\"; };"
       "new KVGameObj(Walker) { dataBlock = WalkerData; position = \"" +
       cellX(100) + " " + cellX(85) + " 2\"; };");
   KVGameObj* walker = object("Walker");
   walker->MoveToDestination(Point2F(kOrigin + 100.5f, kOrigin + 110.5f), 2.0f, 0);
   std::vector<F32> heights;
   for (S32 i = 0; i < 13; i++) {
      walker->MoveStep(1.0f);
      heights.push_back(walker->getPosition().z);
   }
   // Off the bridge the terrain (2), on its four pieces the deck's top (5).
   EXPECT_FLOAT_EQ(heights[0], 2.0f);
   EXPECT_FLOAT_EQ(heights[3], 5.0f);
   EXPECT_FLOAT_EQ(heights[5], 5.0f);
   EXPECT_FLOAT_EQ(heights[12], 2.0f);
   EXPECT_FALSE(walker->IsMoving());
}

TEST_F(LinkObjectTest, APlacedBridgeJoinsTheBanksOnTheLandGrid)
{
   addTerrain();
   bridgeData();
   // A river of blocked cells parts the land in two.
   for (S32 x = 0; x < 256; x++)
      for (S32 y = 100; y < 104; y++)
         land().SetCellBlocked(x, y, true);
   land().LabelAllRegions();
   ASSERT_NE(land().GetRegion(101, 95), land().GetRegion(101, 110));

   KVLinkObj* head = bridge("Bridge", 100, 97);
   head->SetLinkCount(5);
   for (KVLinkObj* p : pieces(head))
      hw2terr::PlaceObjectOnGrids(p, false);
   EXPECT_FALSE(head->GetClearRegion());
   EXPECT_EQ(head->GetUpdateRegion(), RectI(100, 97, 3, 10));
   run("Bridge.placePathRegion();");
   EXPECT_TRUE(head->GetClearRegion());
   EXPECT_EQ(land().GetRegion(101, 95), land().GetRegion(101, 110));
   EXPECT_FALSE(land().IsCellBlocked(101, 101));

   // Without the land grid the script call is refused and logged; nothing fails.
   KVG::AIStandInPathing::Instance().DestroyLandGrid();
   run("Bridge.removePathRegion();");
}

TEST_F(LinkObjectTest, ChangesOfTheHeadReachEveryPiece)
{
   addTerrain();
   bridgeData();
   footprintData("TargetData", {"0"});
   KVGameObj* target = place("Target", "TargetData", 5, 5);
   KVLinkObj* head = bridge();
   head->SetLinkCount(3);
   head->SetTargetObject(target->getId());
   head->SetChainPlacementValid(false);
   head->SetChainDoorFlag(true);
   head->setSkinName("stone");
   for (KVLinkObj* p : pieces(head)) {
      EXPECT_EQ(p->GetTargetObject(), target->getId());
      EXPECT_FALSE(p->IsPlacementValid());
      EXPECT_TRUE(p->IsDoorBlocked());
      EXPECT_STREQ(p->getSkinName(), "stone");
   }
   // A placement query of a link piece: open cells count as restricted, all fail while invalid.
   S32 result = 0;
   EXPECT_EQ(head->MergeCellPlacementCode(2, 3, result), 2);
   EXPECT_EQ(result, 3);
   EXPECT_TRUE(head->CanDemolish());
   EXPECT_FALSE(head->GetNext()->CanDemolish());
}

} // namespace
