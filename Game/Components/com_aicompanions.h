#pragma once
// What the AI component asks of the two companions it owns: the pathing object that moves its
// game object, and the reaction set that answers stimuli with states. The pathing service and
// the reaction system implement them.

#include "engine/core/mPoint.h"
#include "engine/core/types.h"
#include "engine/sim/simObject.h"
#include "src/kvString.h"

namespace KVG {

class AIState;
class FileStream;

class IAIPathing
{
public:
   virtual ~IAIPathing() = default;

   // A fresh pathing on the same grid at the same speed, for a component copied from a
   // template.
   virtual IAIPathing* Clone() const = 0;
   virtual void SetOwnerId(SimObjectId ownerId) = 0;
   virtual void SetPosition(const Point2F& position) = 0;
   virtual Point2F GetPosition() const = 0;
   virtual void SetSpeed(F32 speed) = 0;
   // The length of the path to the point, as the pathing measures it.
   virtual F32 PathLength(F32 x, F32 y) = 0;
   // Queues a search toward the point.
   virtual bool FindPath(F32 x, F32 y) = 0;
   virtual bool GoStraightTo(F32 x, F32 y) = 0;
   // Waiting for a path, or moving.
   virtual bool IsFollowingPath() const = 0;
   virtual bool IsAtNextPoint() const = 0;
   virtual bool PathExists(F32 x, F32 y) = 0;
   virtual void Stop(bool dropRequest) = 0;
   virtual void UpdateZones(const Point2F& position) = 0;
   virtual void UpdateOccupancy(const Point2F& position) = 0;
   // The object arrived where it was going: with the direction cleared, a waypoint the object
   // stands on (within 0.0001) is reached and dropped, and the object starts a straight move
   // to the next one at speed times the speed scalar; with none left the move stops (an
   // empty route first takes the goal as the position).
   virtual void Advance() = 0;
   virtual bool Save(FileStream& stream) const = 0;
   virtual bool Load(FileStream& stream) = 0;
};

class IAIReactionSet
{
public:
   virtual ~IAIReactionSet() = default;

   // A copy of the set's reactions with fresh states run by the component, for a component
   // copied from a template.
   virtual IAIReactionSet* Clone(SimObject* component) const = 0;
   virtual void SetOwnerId(SimObjectId ownerId) = 0;
   // The state that answers the reaction at that level, or null.
   virtual AIState* FindState(const String& reaction, F32 level) = 0;
   virtual bool Save(FileStream& stream) const = 0;
   virtual bool Load(FileStream& stream) = 0;
};

} // namespace KVG
