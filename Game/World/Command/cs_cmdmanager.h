#pragma once
// CmdManager: the command system of the process. The server half is the command dispatcher;
// the client half is the command states read from the settings "cmdsys/states", the machine
// "cmdsys/state_machine" that connects them, the state tracker holding the player's command
// and the interpreter. A process running both sides builds both halves, one call per side.
// Once started it is stepped every world tick.

#include <vector>

#include "Game/Message/ms_msgsys.h"
#include "Game/Utilities/singleton.h"
#include "Game/World/Command/cs_cmddispatcher.h"
#include "Game/World/Command/cs_icmdmanager.h"
#include "engine/sim/simObjectPtr.h"

namespace KVG {

class CmdInterpreter;
class CmdState;
class CmdStateTracker;
class StateMachine;
class StateMachineNode;
class XMLNode;

class CmdManager : public Singleton<CmdManager, ICmdManager>, public KVMsgHandler
{
public:
   CmdManager();
   // Deletes the state machine only: at process end the engine is not touched.
   ~CmdManager() override;

   // The process's manager: the current singleton instance, else the static one.
   static CmdManager& Get();

   // Builds one side. A failure to load the state machine is thrown on.
   void Init(bool isServer);
   void Start() { started = true; }
   bool IsStarted() const { return started; }
   // Takes both halves down; the system can be built again.
   void Shutdown() override;

   // Handles the queued responses, steps the machine once for the tracker, then lets the
   // dispatcher handle its requests. Nothing before the start.
   void Update(F32 milliseconds) override;

   // 0 without a dispatcher.
   S32 RegisterCommandHandler(S32 commandId, CmdHandlerFn callback);

   void RegisterForMsgs() override;
   void HandleMsg(KVMsg* message) override;

   CmdDispatcher* GetDispatcher() const { return dispatcher.getObject(); }
   CmdStateTracker* GetTracker() const { return tracker.getObject(); }
   CmdInterpreter* GetInterpreter() const { return interpreter.getObject(); }
   StateMachine* GetStateMachine() const { return machine; }
   U32 GetStateCount() const { return U32(states.size()); }

private:
   void InitServer();
   void InitClient();
   void LoadStates(const XMLNode* node);
   void LoadStateMachine(const XMLNode* node);
   // The loaded state with that node name, or null.
   StateMachineNode* FindNode(const String& name) const;

   std::vector<SimObjectPtr<CmdState>> states;
   StateMachine* machine = nullptr;
   SimObjectPtr<CmdStateTracker> tracker;
   SimObjectPtr<CmdInterpreter> interpreter;
   SimObjectPtr<CmdDispatcher> dispatcher;
   bool started = false;
};

} // namespace KVG
