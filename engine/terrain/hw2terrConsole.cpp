// The grids' console functions.

#include <cstdio>

#include "Game/Utilities/guard.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"
#include "engine/terrain/hw2terrcommon.h"
#include "engine/terrain/hw2terrext.h"

// Calls straight into the grid code, without the RunGuarded wrapper that the object functions
// further down use.
ConsoleFunction(ResetGrids, void, 1, 1,
                "ResetGrids() resets every tile of the footprint and object grids; the terrain "
                "grid keeps its painted textures.")
{
   hw2terr::ResetObjectAndFootprintGrids();
}

ConsoleFunction(getWorldCenter, const char*, 1, 1,
                "getWorldCenter() gives the centre of the terrain's world rectangle as \"x y\".")
{
   const hw2terr::WorldRect rect = hw2terr::GetTerrainWorldRect();
   // The text must outlive this call, so it goes into the console's return buffer instead of a
   // local array. Each number is padded to at least seven characters: corners (0, 0) and (2048,
   // 128) give "1024.000" and " 64.000", the second with a leading space.
   char* buffer = Con::getReturnBuffer(64);
   std::snprintf(buffer, 64, "%7.3f %7.3f", (rect.x0 + rect.x1) / 2.0f, (rect.y0 + rect.y1) / 2.0f);
   return buffer;
}

//------------------------------------------------------------------------------------------
// Game objects on the grids

namespace {

// Handed to RunGuarded together with the function's name by each object function below.
constexpr const char* kPlacementFile = "engine/terrain/hw2terrext";

// Takes the text as a number, so callers must pass an object id; dAtoi turns a plain name into 0.
KVG::KVGameObj* GameObjectById(const char* text)
{
   return KVG::KVGameObjList::ResolveGameObject(dAtoi(text));
}

} // namespace

ConsoleFunction(CanPlaceObject, bool, 2, 2,
                "CanPlaceObject(obj) tells whether the object may stand where it is.")
{
   KVG::KVGameObj* object = KVG::KVGameObjList::FindGameObject(argv[1]);
   // Stays false when no object is found, or when the guarded call ends before the test has
   // assigned its result.
   bool answer = false;
   if (object)
      KVG::RunGuarded("CanPlaceObject", kPlacementFile,
                      [&] { answer = hw2terr::TestObjectPlacement(object); });
   return answer;
}

ConsoleFunction(PlaceObject, void, 2, 3,
                "PlaceObject(obj[, scatter]) writes the object's footprint into the grids; scatter (default "
                "true) sends units off the covered cells.")
{
   KVG::KVGameObj* object = KVG::KVGameObjList::FindGameObject(argv[1]);
   // argc counts the function's own name, so a value below 3 means scatter was left out and counts
   // as true. argv[2] is read only when it is present.
   const bool scatter = argc < 3 || dAtob(argv[2]);
   if (object)
      KVG::RunGuarded("PlaceObject", kPlacementFile, [&] { hw2terr::PlaceObjectOnGrids(object, scatter); });
}

ConsoleFunction(RemoveObject, void, 2, 2, "RemoveObject(obj) takes the object's footprint out of the grids.")
{
   KVG::KVGameObj* object = KVG::KVGameObjList::FindGameObject(argv[1]);
   if (object)
      KVG::RunGuarded("RemoveObject", kPlacementFile, [&] { hw2terr::RemoveObjectFromGrids(object); });
}

ConsoleFunction(GetObjects, void, 4, 4,
                "GetObjects(\"x y z\", radius, list) adds the game objects within the radius to the list.")
{
   // The list must already exist, since none is created here; without it the call returns before
   // parsing the other arguments.
   KVG::KVGameObjList* list = Sim::findObject<KVG::KVGameObjList>(argv[3]);
   if (!list)
      return;
   Point3F centre;
   std::sscanf(argv[1], "%g %g %g", &centre.x, &centre.y, &centre.z);
   const F32 radius = F32(dAtof(argv[2]));
   KVG::RunGuarded("GetObjects", kPlacementFile,
                   [&] { hw2terr::CollectObjectsInSphere(centre, radius, *list); });
}

ConsoleFunction(GetTargetObjects, void, 4, 4,
                "GetTargetObjects(id, radius, list) adds the resources a target building may use within the "
                "radius (footprint cells) to the list.")
{
   KVG::KVGameObj* object = GameObjectById(argv[1]);
   // Unlike in GetObjects, the text goes through dAtoi first, so the list must be given by its
   // numeric id. Nothing happens unless both the object and the list are found.
   KVG::KVGameObjList* list = Sim::findObject<KVG::KVGameObjList>(SimObjectId(dAtoi(argv[3])));
   const F32 radius = F32(dAtof(argv[2]));
   if (object && list)
      KVG::RunGuarded("GetTargetObjects", kPlacementFile,
                      [&] { hw2terr::CollectTargetObjects(object, radius, *list); });
}

ConsoleFunction(UnfogObject, void, 2, 2, "UnfogObject(id) reveals the fog around the player's object.")
{
   if (KVG::KVGameObj* object = GameObjectById(argv[1]))
      KVG::RunGuarded("UnfogObject", kPlacementFile, [&] { hw2terr::RevealFogAroundObject(object); });
}
