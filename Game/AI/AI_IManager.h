#pragma once
// What the world tick and the shutdown ask of the AI manager. Until the AI manager exists an
// empty stand-in answers; the manager installs itself when it is built.

#include "Game/Utilities/service.h"
#include "engine/core/mPoint.h"
#include "engine/core/types.h"
#include "engine/sim/simBase.h"

namespace KVG {

class IAIMan : public Service<IAIMan>
{
public:
   virtual ~IAIMan() = default;
   // The per-frame step, after the command manager.
   virtual void Update(F32 seconds) = 0;
   // Drops the pending work; the first step of the shutdown.
   virtual void ClearAll() = 0;
   // Clears the lists and deletes the pathing grid.
   virtual void Destroy() = 0;

   // Whether a switch of the object's AI component to exactly that definition waits for the
   // next update.
   virtual bool HasPendingClone(SimObjectId, const char* /*definition*/) const { return false; }
   // Queues a switch of the object's AI component to another definition; an empty name is
   // ignored.
   virtual void AddPendingClone(SimObjectId, const char* /*definition*/) {}
   // Takes the object out of play at the next update.
   virtual void RemoveObjectFromPlay(SimObjectId) {}
   // Moves the simulation AI, when there is one, to the point.
   virtual void SimAI_MoveOrder(F32 /*x*/, F32 /*y*/) {}
   // A building now covers the footprint cells from corner0 to corner1 (both included): the
   // AI units of team 0, -1 or the team standing there walk to the door cell.
   virtual void ScatterFromArea(const Point2I& /*corner0*/, const Point2I& /*corner1*/,
                                const Point2I& /*door*/, S32 /*team*/)
   {
   }
};

template <> IAIMan& Service<IAIMan>::StandIn();

} // namespace KVG
