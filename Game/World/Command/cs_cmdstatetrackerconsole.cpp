// The command state tracker's console methods. Without a command record every method does
// nothing or gives 0, false or an empty text.

#include <cstdio>

#include "Game/World/Command/cs_cmdconstants.h"
#include "Game/World/Command/cs_cmdstatetracker.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"

using KVG::CmdStateData;
using KVG::CmdStateTracker;

// Gives scripts access to the tracker and its command record. A script fills in the command,
// target and selection, calls sendCmdRequest, then polls cmdResponseReceived and reads
// cmdRequestSuccess. In each method argv[2] is the first real argument, because the method name
// and the object come before it; the argument counts of 2 and 3 include those two.
ConsoleMethod(CmdStateTracker, setCommand, void, 3, 3, "tracker.setCommand(command) sets the command.")
{
   if (CmdStateData* data = object->GetData())
      data->SetCommand(dAtoi(argv[2]));
}

ConsoleMethod(CmdStateTracker, setObjTarget, void, 3, 3,
              "tracker.setObjTarget(id) aims at the game object; any other id clears the target.")
{
   // An id that finds no game object arrives as null, and SetObjTarget then drops the old target,
   // a place included.
   if (CmdStateData* data = object->GetData())
      data->SetObjTarget(KVG::KVGameObjList::FindGameObject(argv[2]));
}

ConsoleMethod(CmdStateTracker, setLocTarget, void, 3, 3, "tracker.setLocTarget(\"x y z\") aims at a place.")
{
   CmdStateData* data = object->GetData();
   if (!data)
      return;
   // Parts that cannot be read keep this 0: "5 7" aims at 5 7 0, and a text without numbers aims
   // at the origin, which still counts as a target.
   Point3F point(0.0f, 0.0f, 0.0f);
   std::sscanf(argv[2], "%f %f %f", &point.x, &point.y, &point.z);
   data->SetLocTarget(&point);
}

ConsoleMethod(CmdStateTracker, setSelection, void, 3, 3,
              "tracker.setSelection(list) makes the selection a copy of the game object list.")
{
   CmdStateData* data = object->GetData();
   // An id that is not a game object list gives null and leaves the old selection alone, whereas
   // an empty list empties it.
   KVG::KVGameObjList* list = Sim::findObject<KVG::KVGameObjList>(SimObjectId(dAtoi(argv[2])));
   if (data && list)
      data->SetSelection(list);
}

ConsoleMethod(CmdStateTracker, clearCommand, void, 2, 2, "tracker.clearCommand() unsets the command.")
{
   // Only the command goes; the target and the selection stay for the next one.
   if (CmdStateData* data = object->GetData())
      data->SetCommand(KVG::CSC_INVALID);
}

ConsoleMethod(CmdStateTracker, clearTarget, void, 2, 2, "tracker.clearTarget() drops the target.")
{
   if (CmdStateData* data = object->GetData())
      data->ClearTarget();
}

ConsoleMethod(CmdStateTracker, clearSelection, void, 2, 2, "tracker.clearSelection() empties the selection.")
{
   // The list is emptied in place, so an id obtained from getSelection stays valid.
   if (CmdStateData* data = object->GetData())
      data->ClearSelection();
}

ConsoleMethod(CmdStateTracker, getCommand, S32, 2, 2, "tracker.getCommand() gives the command, 12 for none.")
{
   const CmdStateData* data = object->GetData();
   // A missing record gives the same value as a record whose command is unset.
   return data ? data->GetCommand() : S32(KVG::CSC_INVALID);
}

ConsoleMethod(CmdStateTracker, getObjTarget, S32, 2, 2,
              "tracker.getObjTarget() gives the target object's id, 0 when there is none.")
{
   const CmdStateData* data = object->GetData();
   KVG::KVGameObj* target = data ? data->GetObjTarget() : nullptr;
   // The object is looked up on each call. Once it has been deleted this gives 0, while hasTarget
   // and hasObjTarget stay true because they look only at the target's kind.
   return target ? S32(target->getId()) : 0;
}

ConsoleMethod(CmdStateTracker, getLocTarget, const char*, 2, 2,
              "tracker.getLocTarget() gives the target place as \"x y z\", empty when there is none.")
{
   const CmdStateData* data = object->GetData();
   const Point3F* point = data ? data->GetLocTarget() : nullptr;
   if (!point)
      return "";
   // The text has to outlive this call, so it goes into the console's return buffer and not a
   // local array. The size covers the largest floats: a sign, 39 digits, the point and 6 decimals
   // make 47 characters, three of them with two spaces and the terminator 144.
   char* buffer = Con::getReturnBuffer(160);
   std::snprintf(buffer, 160, "%f %f %f", point->x, point->y, point->z);
   return buffer;
}

ConsoleMethod(CmdStateTracker, getSelection, S32, 2, 2,
              "tracker.getSelection() gives the selection list's id.")
{
   const CmdStateData* data = object->GetData();
   const KVG::KVGameObjList* list = data ? data->GetSelection() : nullptr;
   // This is the record's own list and not a copy, so a script that changes it changes the
   // selection that will be sent.
   return list ? S32(list->getId()) : 0;
}

ConsoleMethod(CmdStateTracker, hasCommand, bool, 2, 2, "tracker.hasCommand() tells whether a command is set.")
{
   const CmdStateData* data = object->GetData();
   return data && data->HasCommand();
}

ConsoleMethod(CmdStateTracker, hasTarget, bool, 2, 2, "tracker.hasTarget() tells whether a target is set.")
{
   const CmdStateData* data = object->GetData();
   return data && data->HasTarget();
}

ConsoleMethod(CmdStateTracker, hasObjTarget, bool, 2, 2,
              "tracker.hasObjTarget() tells whether an object is aimed at.")
{
   const CmdStateData* data = object->GetData();
   return data && data->HasObjTarget();
}

ConsoleMethod(CmdStateTracker, hasLocTarget, bool, 2, 2,
              "tracker.hasLocTarget() tells whether a place is aimed at.")
{
   const CmdStateData* data = object->GetData();
   return data && data->HasLocTarget();
}

ConsoleMethod(CmdStateTracker, hasSelection, bool, 2, 2,
              "tracker.hasSelection() tells whether anything is selected.")
{
   const CmdStateData* data = object->GetData();
   const KVG::KVGameObjList* list = data ? data->GetSelection() : nullptr;
   // The list normally exists from the record's construction on, so its mere presence says
   // nothing; it must also hold something.
   return list && !list->IsEmpty();
}

ConsoleMethod(CmdStateTracker, isInState, bool, 3, 3,
              "tracker.isInState(index) tells whether it is in that state.")
{
   // An argument that is no number reads as 0 and so matches state 0.
   return object->GetStateIndex() == dAtoi(argv[2]);
}

ConsoleMethod(CmdStateTracker, sendCmdRequest, void, 2, 2,
              "tracker.sendCmdRequest() sends the command to the server side when it has a target.")
{
   // The result is dropped here; a script that needs to know beforehand can ask hasCommand and
   // hasTarget.
   object->SendCmdRequest();
}

ConsoleMethod(CmdStateTracker, cmdResponseReceived, bool, 2, 2,
              "tracker.cmdResponseReceived() tells whether an answer arrived.")
{
   return object->IsResponseReceived();
}

ConsoleMethod(CmdStateTracker, cmdRequestSuccess, bool, 2, 2,
              "tracker.cmdRequestSuccess() tells whether the last answer was a success.")
{
   // Starts as false and survives clearCmdResponse, so it describes the current request only once
   // cmdResponseReceived gives true.
   return object->IsRequestSuccess();
}

ConsoleMethod(CmdStateTracker, clearCmdResponse, void, 2, 2,
              "tracker.clearCmdResponse() forgets that an answer arrived; its success stays.")
{
   // Clear this before sending the next request, or the earlier answer will be taken for the new
   // one.
   object->ClearResponse();
}

ConsoleMethod(CmdStateTracker, getPreviousState, S32, 2, 2,
              "tracker.getPreviousState() gives the state before the last change.")
{
   // Until the first state change this is CSC_INVALID, set by the tracker's constructor.
   return object->GetPreviousState();
}
