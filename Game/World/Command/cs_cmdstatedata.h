#pragma once
// CmdStateData: the command record, what the player asked for: a command, its target (an
// object or a place) and the selection of acting objects.

#include <optional>

#include "engine/core/mPoint.h"
#include "engine/core/types.h"
#include "engine/sim/simObjectPtr.h"

namespace KVG {

class KVGameObj;
class KVGameObjList;

class CmdStateData
{
public:
   enum TargetKind : S32
   {
      kTargetNone = 0,
      kTargetObject = 1,
      kTargetLocation = 2,
   };

   // No command, no target, an empty registered selection list.
   CmdStateData();
   // Deletes the selection list.
   virtual ~CmdStateData();
   CmdStateData(const CmdStateData&) = delete;
   CmdStateData& operator=(const CmdStateData&) = delete;

   S32 GetCommand() const { return command; }
   void SetCommand(S32 id) { command = id; }
   bool HasCommand() const;

   S32 GetTargetKind() const { return targetKind; }
   bool HasTarget() const { return targetKind != kTargetNone; }
   bool HasObjTarget() const { return targetKind == kTargetObject; }
   bool HasLocTarget() const { return targetKind == kTargetLocation; }
   // Null unless the target is an object that still exists.
   KVGameObj* GetObjTarget() const;
   S32 GetObjTargetId() const { return targetKind == kTargetObject ? targetId : 0; }
   // Null unless the target is a place.
   const Point3F* GetLocTarget() const;
   // Null clears the target.
   void SetObjTarget(KVGameObj* object);
   void SetLocTarget(const Point3F* point);
   void ClearTarget();

   // Null unless the list exists.
   KVGameObjList* GetSelection() const { return selection.getObject(); }
   // The selection becomes a copy of the list's ids; nothing for null.
   void SetSelection(const KVGameObjList* list);
   void ClearSelection();

private:
   S32 command;
   S32 targetKind = kTargetNone;
   S32 targetId = 0;
   std::optional<Point3F> targetPoint;
   SimObjectPtr<KVGameObjList> selection;
};

} // namespace KVG
