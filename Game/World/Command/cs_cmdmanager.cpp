// The command manager: building, stepping and taking down the command system.

#include "Game/World/Command/cs_cmdmanager.h"

#include "Game/Message/ms_cmdmsgs.h"
#include "Game/Utilities/exception.h"
#include "Game/Utilities/stateMachine.h"
#include "Game/World/Command/cs_cmdconstants.h"
#include "Game/World/Command/cs_cmdinterpreter.h"
#include "Game/World/Command/cs_cmdstate.h"
#include "Game/World/Command/cs_cmdstatetracker.h"
#include "engine/core/memory.h"
#include "src/gameApp.h"
#include "src/xmlNode.h"
#include "src/xmlSettings.h"

namespace KVG {

const char* const kSource = "Game/World/Command/cs_cmdmanager";

namespace {

// The settings node at the path; null without the application object or the node.
const XMLNode* SettingsNode(const char* path)
{
   GameApp* app = GameApp::GetInstance();
   XMLSettings* settings = app ? app->GetSettings() : nullptr;
   return settings ? settings->FindNode(path) : nullptr;
}

// Registers the object under the name, or deletes it.
template <typename T> T* RegisterOrDelete(T* object, const char* name)
{
   // The name makes the object reachable from script. Callers get null when registration fails and
   // must not use the object they passed in, which is deleted by then.
   if (object->registerObject(name))
      return object;
   delete object;
   return nullptr;
}

void DeleteObject(SimObject* object)
{
   if (object)
      object->deleteObject();
}

} // namespace

CmdManager::CmdManager() = default;

CmdManager::~CmdManager()
{
   // Only the machine is freed here; the script objects are taken down by Shutdown.
   delete machine;
}

CmdManager& CmdManager::Get()
{
   static CmdManager processManager;
   // The manager installed as the instance wins; the static one, built on the first call, serves
   // when none is installed.
   CmdManager* current = GetInstance();
   return current ? *current : processManager;
}

// Makes the service's fallback the same manager that Get returns, so both ways of reaching it
// share one state.
template <> ICmdManager& Service<ICmdManager>::StandIn()
{
   return CmdManager::Get();
}

// Builds one side per call. A process that is both server and client calls it twice, and each part
// is created only when it is missing.
void CmdManager::Init(bool isServer)
{
   RegisterCommandConstants();
   if (isServer)
      InitServer();
   else
      InitClient();
}

void CmdManager::InitServer()
{
   if (GetDispatcher())
      return;
   dispatcher = RegisterOrDelete(hwNew CmdDispatcher, "CmdDispatcher");
}

void CmdManager::InitClient()
{
   // The states come before the machine, because the machine's definition names them and FindNode
   // can only find those already in the list.
   if (!machine && states.empty())
      LoadStates(SettingsNode("cmdsys/states"));
   if (!machine) {
      // The machine keeps a callback into this manager for turning state names into nodes, so it
      // must not outlive the manager.
      machine = hwNew StateMachine([this](const String& name) { return FindNode(name); });
      LoadStateMachine(SettingsNode("cmdsys/state_machine"));
   }
   if (!GetTracker()) {
      tracker = RegisterOrDelete(hwNew CmdStateTracker, "CmdStateTracker");
      // Asks again rather than trusting the creation, since registration may have failed and left
      // no tracker.
      if (CmdStateTracker* made = GetTracker())
         made->SetStateIndex(CSS_WAIT);
   }
   if (!GetInterpreter())
      interpreter = RegisterOrDelete(hwNew CmdInterpreter, "CmdInterpreter");
   RegisterForMsgs();
}

void CmdManager::LoadStates(const XMLNode* node)
{
   if (!node)
      return;
   XMLNodeIterator it(node);
   while (it.HasNext()) {
      const XMLNode* nameNode = it.Next()->FindNode("name");
      // An entry without a name ends the loading; the states read before it are kept.
      if (!nameNode)
         break;
      const String name = nameNode->GetValueString();
      // A state that cannot be registered is left out of the list, so looking up its name later
      // gives null.
      if (CmdState* state = RegisterOrDelete(hwNew CmdState(name), name.CStr()))
         states.emplace_back(state);
   }
}

void CmdManager::LoadStateMachine(const XMLNode* node)
{
   if (!node)
      return;
   try {
      machine->LoadFromXML(node);
   } catch (Exception* record) {
      // Adds this level to the error record and throws it on, so the caller of Init has to catch
      // an Exception pointer.
      throw Exception::Wrap("KVG::CmdManager::Init", kSource, record);
   }
}

StateMachineNode* CmdManager::FindNode(const String& name) const
{
   for (const SimObjectPtr<CmdState>& state : states) {
      CmdState* found = state.getObject();
      // States deleted from elsewhere show up as null and are skipped; among equal names the first
      // loaded wins.
      if (found && found->GetName() == name)
         return found;
   }
   return nullptr;
}

void CmdManager::RegisterForMsgs()
{
   KVMsgRouter::Get().RegisterHandler(this, MSG_CMDRESPONSE);
}

void CmdManager::HandleMsg(KVMsg* message)
{
   if (!message || message->GetMsgType() != MSG_CMDRESPONSE)
      return;
   const KVCmdResponseMsg* response = dynamic_cast<const KVCmdResponseMsg*>(message);
   CmdStateTracker* client = GetTracker();
   // A response that arrives when there is no tracker is dropped.
   if (response && client)
      client->SetResponse(response->IsSuccess());
}

void CmdManager::Update(F32)
{
   if (!started)
      return;
   // The manager's own messages go first, so that a waiting response is in the tracker before the
   // machine takes its step.
   ProcessQueue();
   CmdStateTracker* client = GetTracker();
   // Without settings the machine exists but has no states, and is then not stepped.
   if (machine && client && machine->GetStateCount() > 0) {
      const S32 result = machine->Update(client);
      // A completed machine has already put the tracker back in state 0.
      if (result >= 0 && result != StateMachine::kComplete)
         client->SetStateIndex(result);
   }
   // This stands outside the client's condition, so a process with only the server side still
   // serves its requests.
   if (CmdDispatcher* server = GetDispatcher())
      server->ProcessQueue();
}

S32 CmdManager::RegisterCommandHandler(S32 commandId, CmdHandlerFn callback)
{
   CmdDispatcher* server = GetDispatcher();
   // Returns 0 before the server side is built, so native handlers have to be registered after
   // Init(true).
   return server ? server->RegisterCommandHandler(commandId, callback) : 0;
}

void CmdManager::Shutdown()
{
   // Messages are cut off first, so no response comes in while the parts below are being deleted.
   KVMsgRouter::Get().UnregisterHandler(this, MSG_CMDRESPONSE);
   started = false;
   DeleteObject(GetDispatcher());
   DeleteObject(GetInterpreter());
   DeleteObject(GetTracker());
   dispatcher = nullptr;
   interpreter = nullptr;
   tracker = nullptr;
   // The machine goes before the states, because FindNode handed it plain pointers to them.
   delete machine;
   machine = nullptr;
   for (SimObjectPtr<CmdState>& state : states)
      DeleteObject(state.getObject());
   // InitClient loads states only into an empty list without a machine, so clearing both lets the
   // system be built again.
   states.clear();
}

} // namespace KVG

//------------------------------------------------------------------------------------------
// Script

#include "Game/Utilities/guard.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"

using KVG::kSource;

ConsoleFunction(kvgBuildCommandSystem, void, 2, 2,
                "kvgBuildCommandSystem(isServer) builds the server's or the client's command system.")
{
   // A broken state machine in the settings is reported, not thrown into the interpreter.
   const bool isServer = dAtob(argv[1]);
   KVG::RunGuarded("kvgBuildCommandSystem", kSource, [isServer] { KVG::CmdManager::Get().Init(isServer); });
}

ConsoleFunction(kvgStartCommandSystem, void, 1, 1, "kvgStartCommandSystem() lets the command system run.")
{
   // Building alone does not set things moving: Update returns at once until the system is
   // started, and Shutdown stops it again.
   KVG::CmdManager::Get().Start();
}

ConsoleFunction(kvgShutdownCommandSystem, void, 1, 1,
                "kvgShutdownCommandSystem() takes the command system down.")
{
   KVG::CmdManager::Get().Shutdown();
}
