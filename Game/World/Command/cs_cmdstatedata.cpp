// The command record.

#include "Game/World/Command/cs_cmdstatedata.h"

#include "Game/World/Command/cs_cmdconstants.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "engine/core/memory.h"

namespace KVG {

// Holds a command id, a target tagged by its kind and a list object of selected ids. Both target
// setters clear first, so at most one of targetId and targetPoint is in use, and the getters check
// the kind before reading either. The list is owned here, while the target object is held by id
// only and may be gone when it is looked up.
CmdStateData::CmdStateData() : command(CSC_INVALID)
{
   KVGameObjList* list = hwNew KVGameObjList;
   if (list->registerObject())
      selection = list;
   else
      delete list;
}

CmdStateData::~CmdStateData()
{
   if (KVGameObjList* list = selection.getObject()) {
      list->Clear();
      list->deleteObject();
   }
}

bool CmdStateData::HasCommand() const
{
   return command != CSC_INVALID;
}

KVGameObj* CmdStateData::GetObjTarget() const
{
   return targetKind == kTargetObject ? KVGameObjList::ResolveGameObject(targetId) : nullptr;
}

const Point3F* CmdStateData::GetLocTarget() const
{
   return targetKind == kTargetLocation && targetPoint ? &*targetPoint : nullptr;
}

void CmdStateData::SetObjTarget(KVGameObj* object)
{
   ClearTarget();
   if (object) {
      targetKind = kTargetObject;
      targetId = S32(object->getId());
   }
}

void CmdStateData::SetLocTarget(const Point3F* point)
{
   ClearTarget();
   if (point) {
      targetKind = kTargetLocation;
      targetPoint = *point;
   }
}

void CmdStateData::ClearTarget()
{
   targetKind = kTargetNone;
   targetId = 0;
   targetPoint.reset();
}

void CmdStateData::SetSelection(const KVGameObjList* list)
{
   KVGameObjList* own = selection.getObject();
   // The record's own list is turned away here, since clearing it first would lose the very ids to
   // be copied.
   if (!list || !own || list == own)
      return;
   own->Clear();
   for (S32 id : list->GetIds())
      own->AddId(id);
}

void CmdStateData::ClearSelection()
{
   if (KVGameObjList* own = selection.getObject())
      own->Clear();
}

} // namespace KVG
