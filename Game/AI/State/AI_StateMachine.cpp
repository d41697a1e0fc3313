#include "Game/AI/State/AI_StateMachine.h"

#include "Game/Utilities/exception.h"
#include "Game/Utilities/exceptionHandler.h"

namespace KVG {

AIStateMachine::AIStateMachine(NodeFactory factory) : StateMachine(std::move(factory)) {}

AIStateMachine::~AIStateMachine()
{
   if (useCount <= 0)
      return;
   // A destructor cannot refuse: the record goes to the handler and destruction goes on.
   ExceptionHandler::ReportWithoutThrowing("KVG::AIStateMachine::~AIStateMachine", __FILE__, __LINE__,
                                           "Cannot delete AIStateMachine because it is still in use.",
                                           kStillInUse);
}

void AIStateMachine::RemoveUse()
{
   if (useCount > 0)
      --useCount;
}

} // namespace KVG
