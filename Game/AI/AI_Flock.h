#pragma once
// AI_Flock: a group of AI objects the AI manager keeps until all of them have arrived; each
// member's pathing records the flock's id. GroupMove spreads several objects sent to one point
// into a formation: each keeps its bearing from the group's centre, no two spots closer than
// 2.0.

#include <vector>

#include "engine/core/mPoint.h"
#include "engine/core/types.h"

namespace KVG {

class FileStream;

class AI_Flock
{
public:
   explicit AI_Flock(S32 id = -1);
   virtual ~AI_Flock() = default;
   AI_Flock(const AI_Flock&) = default;
   AI_Flock& operator=(const AI_Flock&) = default;

   // Member count, each member's saved id (0 when gone), the six parameters, the id, active.
   virtual bool Save(FileStream& stream) const;
   // False for a record that is cut short or claims more members than the stream holds.
   virtual bool Load(FileStream& stream);

   // Only objects whose AI has a pathing join.
   void AddMember(S32 objectId);
   void RemoveMember(S32 objectId);
   void RemoveAllMembers();
   // False while inactive; otherwise whether no member waits for a path or still moves.
   bool HasArrived() const;

   // Every object performs "move" to its spot around the target, with the target id.
   static void GroupMove(const std::vector<S32>& objects, const Point2F& target, S32 targetId);
   // The formation: one offset from the target per object position, nearest the centre first
   // in the order returned (the index into positions comes with each).
   struct Spot
   {
      S32 index;
      Point3F offset;
   };
   static std::vector<Spot> Spread(const std::vector<Point3F>& positions);

   const std::vector<S32>& GetMembers() const { return members; }
   S32 GetId() const { return flockId; }
   bool IsActive() const { return active; }
   void SetActive(bool flag) { active = flag; }
   F32 GetParam(S32 index) const { return params[index]; }

   static constexpr F32 kSpacing = 2.0f;

private:
   std::vector<S32> members;
   F32 params[6] = {4.0f, 0.01f, 16.0f, 0.0f, 0.0f, 0.0f}; // carried through saves, read by nothing
   S32 flockId;
   bool active = false;
};

} // namespace KVG
