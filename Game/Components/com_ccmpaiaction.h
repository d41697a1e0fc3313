#pragma once
// CCmpAI_Action: one entry of an AI component's action queue: the state machine that carries
// it out (also the key of the component's state for it), the action definition it belongs to,
// and what it acts on.
//
// AIActionDef: how urgent an action is and how it mixes with the others; read from one child
// of the AI settings' "actions" block. Smaller priority numbers are more urgent.

#include "Game/AI/State/AI_Structures.h"
#include "engine/core/types.h"
#include "src/kvString.h"

namespace KVG {

class FileStream;
class XMLNode;

class CCmpAI_Action
{
public:
   CCmpAI_Action() = default;
   CCmpAI_Action(const String& machine, const String& action) : machineName(machine), actionName(action) {}
   virtual ~CCmpAI_Action() = default;
   CCmpAI_Action(const CCmpAI_Action&) = default;
   CCmpAI_Action& operator=(const CCmpAI_Action&) = default;

   // machineName, actionName, then the parameters.
   virtual bool Save(FileStream& stream) const;
   // False, with the action unchanged, for a record cut short or damaged.
   virtual bool Load(FileStream& stream);

   String machineName;
   String actionName;
   AIParams params;
};

struct AIActionDef
{
   // The element's name and its keys (as children or attributes); missing keys keep the
   // defaults.
   void LoadFromXML(const XMLNode* node);

   String name;
   S32 priority = 0;
   bool reacts = true;        // kept; nothing consults it
   bool pushfront = true;     // among equal priorities the new action goes first
   bool retained = false;     // survives when another action is queued or a reaction starts
   bool neutral = false;      // may run for a neutral (team 0) owner
   bool toolDisabled = false; // refused while the component's tool actions are disabled
   bool displace = true;      // for the pathing service: this settler may be pushed aside
};

} // namespace KVG
