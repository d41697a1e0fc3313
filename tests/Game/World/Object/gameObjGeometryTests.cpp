// A game object's geometry: hot spot occupants, the placement codes the overlay colours by,
// the footprint cell corners, the turn about z, the ray cast against its box, area selection
// and the idle settler who steps off a blocked cell.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"
#include "engine/scene/rayInfo.h"
#include "tests/Game/World/Object/gridTestSupport.h"

using namespace gridTest;
using KVG::KVGameObj;

namespace {

class GameObjGeometryTest : public GridPlacementTest
{};

TEST_F(GameObjGeometryTest, HotSpotOccupants)
{
   addTerrain();
   run("datablock KVGameObjData(WellData) { addHotSpot = \"1 0 90\"; addHotSpot = \"0 1 0\"; };");
   KVGameObj* well = place("Well", "WellData", 10, 10);
   EXPECT_EQ(well->CountAvailableHotSpots(), 2);
   EXPECT_TRUE(well->OccupyHotSpot(0, 4200));
   // With index 0 taken, either search direction answers 1.
   for (U32 seed : {1u, 2u, 3u, 4u}) {
      dRandSetState(seed);
      EXPECT_EQ(well->GetAvailableHotSpot(), 1);
   }
   // The same index twice counts twice.
   EXPECT_TRUE(well->OccupyHotSpot(0, 4201));
   EXPECT_TRUE(well->IsHotSpotOccupied(0));
   EXPECT_FALSE(well->IsHotSpotOccupied(1));
   EXPECT_EQ(well->CountAvailableHotSpots(), 0);
   EXPECT_EQ(well->GetAvailableHotSpot(), -1);
   EXPECT_EQ(well->GetObjectHotSpot(4201), 0);
   well->UnoccupyHotSpot(4200);
   well->UnoccupyHotSpot(0);
   EXPECT_EQ(well->GetObjectHotSpot(4200), -1);
   EXPECT_EQ(well->CountAvailableHotSpots(), 1);
   // An index outside the list is the origin less the footprint centre.
   Point3F spot;
   ASSERT_TRUE(well->GetHotSpotPosition(7, spot));
   EXPECT_FLOAT_EQ(spot.x, well->getPosition().x);
}

TEST_F(GameObjGeometryTest, PlacementCodesAndTheirMerging)
{
   addTerrain();
   footprintData("Strip", {"0 2 4"}, "bindFootprintTexture = \"4 2\";");
   KVGameObj* strip = place("Strip1", "Strip", 10, 10);
   EXPECT_EQ(strip->GetPlacementCode(0, 0, 0, 1), 0);
   EXPECT_EQ(strip->GetPlacementColour().a, 1.0f);
   strip->GetFootprint().GetCell(0, 0).mark = 2;
   strip->GetFootprint().GetCell(2, 0).mark = 1;
   EXPECT_EQ(strip->GetPlacementCode(0, 3, 0, 1), 2);
   EXPECT_EQ(strip->GetPlacementColour().g, 1.0f);
   EXPECT_EQ(strip->GetPlacementCode(2, 3, 0, 1), 1);
   EXPECT_EQ(strip->GetPlacementColour().b, 1.0f);
   EXPECT_FLOAT_EQ(strip->GetPlacementColour().a, 0.2f);

   struct Merge
   {
      S32 value, other, before, after, answer;
   };
   const Merge merges[] = {
      {3, 0, 0, 0, 3},   // free cells change nothing
      {4, 5, 0, 1, 0},   // a road cell over ground that is not blocked
      {0, 2, 1, 2, 0},   // an open cell over restricted ground
      {2, 1, 0, 3, 2},   // a code sharing no bit with the ground's
      {-3, 0, 0, 3, -3}, // a negative code keeps its sign and meets the third rule only
      {-3, 1, 0, 0, -3},
   };
   for (const Merge& m : merges) {
      S32 result = m.before;
      EXPECT_EQ(strip->MergeCellPlacementCode(m.value, m.other, result), m.answer)
         << m.value << " " << m.other;
      EXPECT_EQ(result, m.after) << m.value << " " << m.other;
   }
}

TEST_F(GameObjGeometryTest, CellCornersFollowTheFootprintGridKind)
{
   addTerrain();
   run("datablock KVGameObjData(TerrainKind) { footprintGrid = 2; };"
       "datablock KVGameObjData(ObjectKind) { footprintGrid = 1; };");
   KVGameObj* coarse = place("Coarse", "TerrainKind", 10, 10);
   KVGameObj* middle = place("Middle", "ObjectKind", 10, 10);
   Point3F c[4];
   coarse->GetFootprintCellCorners(2, 3, c);
   EXPECT_EQ(c[0], Point3F(kOrigin + 8.0f, kOrigin + 12.0f - 2.0f, 2.0f));
   EXPECT_EQ(c[3], Point3F(kOrigin + 12.0f, kOrigin + 16.0f - 2.0f, 2.0f));
   middle->GetFootprintCellCorners(2, 3, c);
   EXPECT_EQ(c[1], Point3F(kOrigin + 6.0f, kOrigin + 6.0f, 2.0f));
}

TEST_F(GameObjGeometryTest, TheTurnAboutZKeepsThePlaceAndTheFootprint)
{
   addTerrain();
   footprintData("Long", {"0 0 0"});
   KVGameObj* obj = place("Long1", "Long", 10, 10);
   const Point3F at = obj->getPosition();
   obj->SetRotationZ(M_PI_F / 2.0f);
   EXPECT_EQ(obj->getPosition(), at);
   EXPECT_NEAR(obj->getTransform()(1, 0), 1.0f, 1e-6f);
   EXPECT_EQ(obj->GetFootprint().width, 3u);
}

TEST_F(GameObjGeometryTest, RaysAgainstTheBox)
{
   addTerrain();
   run("datablock KVGameObjData(BoxData) {};");
   KVGameObj* obj = place("Box", "BoxData", 10, 10);
   obj->setObjBox(Box3F(-1.0f, -1.0f, 0.0f, 1.0f, 1.0f, 2.0f));
   RayInfo hit;
   ASSERT_TRUE(obj->castRay(Point3F(0.0f, 0.0f, 10.0f), Point3F(0.0f, 0.0f, -10.0f), &hit));
   EXPECT_FLOAT_EQ(hit.t, 0.4f);
   EXPECT_EQ(hit.object, obj);
   EXPECT_EQ(hit.normal, Point3F(0.0f, 0.0f, 1.0f));
   // Along a face, starting on it: a hit at the start.
   ASSERT_TRUE(obj->castRay(Point3F(1.0f, -0.5f, 1.0f), Point3F(1.0f, 5.0f, 1.0f), &hit));
   EXPECT_EQ(hit.t, 0.0f);
   EXPECT_FALSE(obj->castRay(Point3F(3.0f, -5.0f, 1.0f), Point3F(3.0f, 5.0f, 1.0f), &hit));
   EXPECT_FALSE(obj->castRay(Point3F(-5.0f, 0.0f, 5.0f), Point3F(5.0f, 0.0f, 3.0f), &hit));
}

TEST_F(GameObjGeometryTest, AreaSelectionTakesThePlayersHealthyObjectsInTheVolume)
{
   addTerrain();
   run("datablock KVGameObjData(SelData) {};");
   KVGameObj* mine = place("Mine", "SelData", 10, 10, "KVGameObj", "teamNumber = 1;");
   mine->setObjBox(Box3F(-0.5f, -0.5f, 0.0f, 0.5f, 0.5f, 2.0f));
   const Point3F p = mine->getPosition();
   // A box-shaped volume around x in [x0, x1], y in [y0, y1]; normals face out.
   auto volume = [&](F32 x0, F32 x1, F32 y0, F32 y1, PlaneF planes[4], Point3F near[4]) {
      planes[0] = PlaneF(Point3F(x0, 0, 0), Point3F(-1, 0, 0));
      planes[1] = PlaneF(Point3F(0, y1, 0), Point3F(0, 1, 0));
      planes[2] = PlaneF(Point3F(x1, 0, 0), Point3F(1, 0, 0));
      planes[3] = PlaneF(Point3F(0, y0, 0), Point3F(0, -1, 0));
      near[0].set(x0, y0, 50);
      near[1].set(x0, y1, 50);
      near[2].set(x1, y1, 50);
      near[3].set(x1, y0, 50);
   };
   PlaneF planes[4];
   Point3F near[4];
   volume(p.x - 3, p.x + 3, p.y - 3, p.y + 3, planes, near);
   EXPECT_TRUE(mine->inSelectionVolume(planes, near, 0));
   volume(p.x + 2, p.x + 6, p.y - 3, p.y + 3, planes, near);
   EXPECT_FALSE(mine->inSelectionVolume(planes, near, 0));
   // Crossing: the volume's edge passes through the box.
   volume(p.x, p.x + 6, p.y, p.y + 3, planes, near);
   EXPECT_TRUE(mine->inSelectionVolume(planes, near, 0));
   // A thin volume through the middle of the box, no corner inside.
   volume(p.x - 0.1f, p.x + 0.1f, p.y - 0.1f, p.y + 0.1f, planes, near);
   EXPECT_TRUE(mine->inSelectionVolume(planes, near, 0));

   volume(p.x - 3, p.x + 3, p.y - 3, p.y + 3, planes, near);
   mine->SetHealing(true);
   EXPECT_FALSE(mine->inSelectionVolume(planes, near, 0));
   mine->SetHealing(false);
   mine->SetTeam(0, false);
   EXPECT_FALSE(mine->inSelectionVolume(planes, near, 0));
}

TEST_F(GameObjGeometryTest, AnIdleSettlerStepsOffABlockedCell)
{
   addTerrain();
   footprintData("Hall", {"0 0 0", "0 0 0", "0 0 0"}, "addCmpData = \"BuildingPart\";");
   KVGameObj* hall = place("Hall1", "Hall", 20, 20);
   hw2terr::PlaceObjectOnGrids(hall, false);
   run("datablock KVGameObjData(SettlerData) { addCmpData = \"CharacterPart\"; addCmpData = \"AIPart\"; };");
   // On the hall's edge cell: the free cell beside it (column 19, rows 19..21, first free).
   KVGameObj* edge = place("Edge", "SettlerData", 20, 21);
   edge->MoveStep(0.1f);
   ASSERT_EQ(walking.moves.size(), 1u);
   EXPECT_EQ(walking.moves[0], Point2F(kOrigin + 19.0f, kOrigin + 20.0f));

   // In the middle every neighbour is blocked: out through the door.
   placement.doors[hall->getId()] = Point3F(kOrigin + 21.0f, kOrigin + 24.0f, 2.0f);
   KVGameObj* inner = place("Inner", "SettlerData", 21, 21);
   inner->MoveStep(0.1f);
   ASSERT_EQ(walking.moves.size(), 2u);
   EXPECT_EQ(walking.moves[1], Point2F(kOrigin + 21.0f, kOrigin + 24.0f));

   // Standing on open ground nothing happens; neither without the shadow.
   KVGameObj* free = place("Free", "SettlerData", 40, 40);
   free->MoveStep(0.1f);
   inner->setShadowEnabled(false);
   inner->MoveStep(0.1f);
   EXPECT_EQ(walking.moves.size(), 2u);
}

} // namespace
