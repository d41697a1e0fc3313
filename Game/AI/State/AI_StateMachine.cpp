#include "Game/AI/State/AI_StateMachine.h"

#include "Game/Utilities/exception.h"
#include "Game/Utilities/guard.h"

namespace KVG {

AIStateMachine::AIStateMachine(NodeFactory factory) : StateMachine(std::move(factory)) {}

AIStateMachine::~AIStateMachine()
{
   if (useCount <= 0)
      return;
   // A destructor cannot refuse: the record goes to the handler and destruction goes on.
   static const char* const kFunction = "KVG::AIStateMachine::~AIStateMachine";
   RunGuarded(kFunction, __FILE__, [] {
      throw Exception::Create(kFunction, __FILE__, __LINE__,
                              "Cannot delete AIStateMachine because it is still in use.", kStillInUse);
   });
}

void AIStateMachine::RemoveUse()
{
   if (useCount > 0)
      --useCount;
}

} // namespace KVG
