// The script functions that read and steer an AI's pathing: where it is and is going, paths to
// a spot, stopping and going on, its speed, regions of the land grid, arrival and facing. An
// argument that names no AI component (or an AI without pathing) gives the fixed answer.

#include <cstdlib>

#include "Game/AI/AI_Script.h"
#include "Game/AI/Pathing/AI_Pathing.h"
#include "Game/AI/Pathing/AI_PathingGrid.h"
#include "Game/Components/com_icmpai.h"
#include "Game/World/Object/go_gameobj.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/terrain/hw2terrcommon.h"

using KVG::AIPathing;
using KVG::ICmpAI;
using KVG::AIScript::ArgF;
using KVG::AIScript::WithAI;
using KVG::AIScript::WithPathing;

//--- where it is and is going

ConsoleFunction(PathingPosX, F32, 2, 2, "PathingPosX(ai) is the x where its pathing last saw it (-1).")
{
   // The component itself answers this, so WithAI is enough and an AI without an AIPathing is
   // still asked.
   return WithAI("PathingPosX", __FILE__, argv[1], -1.0f,
                 [](ICmpAI& ai) { return ai.GetPathingPosition().x; });
}

ConsoleFunction(PathingPosY, F32, 2, 2, "PathingPosY(ai) is the y where its pathing last saw it (-1).")
{
   return WithAI("PathingPosY", __FILE__, argv[1], -1.0f,
                 [](ICmpAI& ai) { return ai.GetPathingPosition().y; });
}

ConsoleFunction(PathDestX, F32, 2, 2, "PathDestX(ai) is the x of the place its path leads to (-1).")
{
   // The goal is held by the pathing, so an AI without one gets -1 here even though the component
   // exists.
   return WithPathing("PathDestX", __FILE__, argv[1], -1.0f,
                      [](ICmpAI&, AIPathing& pathing) { return pathing.GetGoal().x; });
}

ConsoleFunction(PathDestY, F32, 2, 2, "PathDestY(ai) is the y of the place its path leads to (-1).")
{
   return WithPathing("PathDestY", __FILE__, argv[1], -1.0f,
                      [](ICmpAI&, AIPathing& pathing) { return pathing.GetGoal().y; });
}

ConsoleFunction(LastPathDestX, F32, 2, 2,
                "LastPathDestX(ai) is the x where its last path was asked for (-1).")
{
   // Despite the function's name, the value is the start of the last path, not its end; PathDestX
   // reads the goal.
   return WithPathing("LastPathDestX", __FILE__, argv[1], -1.0f,
                      [](ICmpAI&, AIPathing& pathing) { return pathing.GetLastStart().x; });
}

ConsoleFunction(LastPathDestY, F32, 2, 2,
                "LastPathDestY(ai) is the y where its last path was asked for (-1).")
{
   return WithPathing("LastPathDestY", __FILE__, argv[1], -1.0f,
                      [](ICmpAI&, AIPathing& pathing) { return pathing.GetLastStart().y; });
}

ConsoleFunction(IsFollowingPath, bool, 2, 2,
                "IsFollowingPath(ai) is true while it waits for a path or walks one (false).")
{
   return WithAI("IsFollowingPath", __FILE__, argv[1], false,
                 [](ICmpAI& ai) { return ai.IsFollowingPath(); });
}

ConsoleFunction(IsAtDestination, bool, 2, 2,
                "IsAtDestination(ai) is true when it stands at its next waypoint (false).")
{
   // The test is against the next waypoint, not the goal, so on a route with several waypoints it
   // can be true before the end is reached.
   return WithAI("IsAtDestination", __FILE__, argv[1], false, [](ICmpAI& ai) { return ai.IsAtNextPoint(); });
}

//--- paths to a spot

ConsoleFunction(SetPathToSpot, bool, 4, 4,
                "SetPathToSpot(ai, x, y) asks for a path to the point, found on a later tick (false).")
{
   // The point is handed on without a look at the land regions; SetPathToSpotAccurate is the
   // variant that refuses a point the land does not connect.
   return WithAI("SetPathToSpot", __FILE__, argv[1], false,
                 [&](ICmpAI& ai) { return ai.RequestPath(ArgF(argv[2]), ArgF(argv[3])); });
}

ConsoleFunction(SetPathToSpotAccurate, bool, 4, 4,
                "SetPathToSpotAccurate(ai, x, y) asks for a path to the point when the land connects it "
                "to the settler; false otherwise.")
{
   // The lambda may capture argv by reference because WithAI runs it before returning.
   return WithAI("SetPathToSpotAccurate", __FILE__, argv[1], false, [&](ICmpAI& ai) {
      const KVG::KVGameObj* const owner = KVG::AIScript::OwnerOf(ai);
      const Point2F spot(ArgF(argv[2]), ArgF(argv[3]));
      // The owner's position is the start of the comparison, so a missing owner has to answer
      // false first. A missing land grid also ends here, since InSameLandRegion is then false for
      // any two points.
      if (!owner || !KVG::AIScript::InSameLandRegion(KVG::AIScript::PlanarPosition(*owner), spot))
         return false;
      return ai.RequestPath(spot.x, spot.y);
   });
}

ConsoleFunction(ForcePathToSpot, bool, 4, 4,
                "ForcePathToSpot(ai, x, y) walks straight to the point without a search (false).")
{
   return WithAI("ForcePathToSpot", __FILE__, argv[1], false,
                 [&](ICmpAI& ai) { return ai.GoStraightTo(ArgF(argv[2]), ArgF(argv[3])); });
}

ConsoleFunction(SetPathForLastLocation, bool, 2, 2,
                "SetPathForLastLocation(ai) asks for a path back to where the last path was asked for; "
                "the answer is always false.")
{
   // The result of the search is dropped, so the script cannot read success from the answer. The
   // false passed in only fixes the type that WithPathing returns.
   WithPathing("SetPathForLastLocation", __FILE__, argv[1], false,
               [](ICmpAI&, AIPathing& pathing) { return pathing.FindPathToLastLocation(); });
   return false;
}

//--- stopping, going on, speed

ConsoleFunction(StopMoving, void, 2, 2, "StopMoving(ai) stops it and drops its route.")
{
   // WithAI needs an answer to return, so the lambda gives true, which this void function ignores;
   // the other void functions here do the same.
   WithAI("StopMoving", __FILE__, argv[1], false, [](ICmpAI& ai) {
      // Stop is called through the interface, without a cast to AIPathing, so any kind of pathing
      // is stopped. WithAI vouches only for the component, hence the null test.
      if (KVG::IAIPathing* const pathing = ai.GetPathing())
         pathing->Stop(true);
      return true;
   });
}

ConsoleFunction(ContinueMoving, void, 2, 2, "ContinueMoving(ai) turns it toward its next waypoint again.")
{
   // Only the direction is renewed here; no new path is asked for.
   WithPathing("ContinueMoving", __FILE__, argv[1], false, [](ICmpAI&, AIPathing& pathing) {
      pathing.UpdateDirection();
      return true;
   });
}

ConsoleFunction(SetSpeedScalar, void, 3, 3, "SetSpeedScalar(ai, value) scales its walking speed.")
{
   WithPathing("SetSpeedScalar", __FILE__, argv[1], false, [&](ICmpAI&, AIPathing& pathing) {
      pathing.SetSpeedScalar(ArgF(argv[2]));
      return true;
   });
}

//--- regions, arrival, facing

ConsoleFunction(IsSameRegion, bool, 4, 4,
                "IsSameRegion(object, x, y) is true when the land connects the object and the point "
                "(false without either).")
{
   // The first argument names a game object, not an AI component as in most functions here, so it
   // goes through FindObject; an AI component's id is not what this expects.
   const KVG::KVGameObj* const object = KVG::AIScript::FindObject(argv[1]);
   // The object test must stay on the left, because the right side dereferences the pointer.
   return object && KVG::AIScript::InSameLandRegion(KVG::AIScript::PlanarPosition(*object),
                                                    Point2F(ArgF(argv[2]), ArgF(argv[3])));
}

ConsoleFunction(TargetHasArrived, bool, 3, 3,
                "TargetHasArrived(ai, target) is true when the target stands on the settler's footprint cell "
                "or next to it (false).")
{
   // The target is a game object and is looked up before the AI. It may be null, which the lambda
   // tests together with the owner.
   const KVG::KVGameObj* const target = KVG::AIScript::FindObject(argv[2]);
   return WithAI("TargetHasArrived", __FILE__, argv[1], false, [&](ICmpAI& ai) {
      const KVG::KVGameObj* const owner = KVG::AIScript::OwnerOf(ai);
      if (!owner || !target)
         return false;
      const Point3F a = owner->getPosition();
      const Point3F b = target->getPosition();
      const Point2I ca = hw2terr::WorldToFootprintCell(a.x, a.y);
      const Point2I cb = hw2terr::WorldToFootprintCell(b.x, b.y);
      // Cells are compared, not distances, so diagonal neighbours count and height plays no part.
      // With the settler on (10, 10), a target on (11, 9) has arrived and one on (12, 10) has not.
      return std::abs(ca.x - cb.x) <= 1 && std::abs(ca.y - cb.y) <= 1;
   });
}

ConsoleFunction(FaceObject, void, 3, 3, "FaceObject(ai, target) turns the settler toward the target.")
{
   KVG::KVGameObj* const target = KVG::AIScript::FindObject(argv[2]);
   WithAI("FaceObject", __FILE__, argv[1], false, [&](ICmpAI& ai) {
      // Both ends must still exist: without the target or the AI's owner, nothing is turned.
      if (target && KVG::AIScript::OwnerOf(ai))
         ai.FaceObject(target);
      return true;
   });
}
