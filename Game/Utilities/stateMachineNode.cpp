#include "Game/Utilities/stateMachineNode.h"

#include "Game/Utilities/exception.h"
#include "Game/Utilities/exceptionHandler.h"

namespace KVG {

namespace {

const char* const kFile = __FILE__;
const char* const kDestructorName = "KVG::StateMachineNode::~StateMachineNode";
const char* const kInUseMessage = "Cannot delete StateMachineNode because it is still in use.";

} // namespace

StateMachineNode::StateMachineNode(const String& name) : name(name), useCount(0) {}

StateMachineNode::~StateMachineNode()
{
   if (useCount <= 0)
      return;
   // A destructor cannot refuse: the record goes to the handler and destruction goes on.
   try {
      Exception* const refusal =
         Exception::Create(kDestructorName, kFile, __LINE__, kInUseMessage, kStillInUse);
      if (ExceptionHandler* const handler = ExceptionHandler::GetInstance())
         handler->InterpretException(refusal);
      else
         delete refusal;
   } catch (...) {
      // Out of memory for the record itself: nothing more can be reported.
   }
}

void StateMachineNode::RemoveUse()
{
   if (useCount > 0)
      --useCount;
}

void StateMachineNode::Release(StateMachineNode* node)
{
   if (!node)
      return;
   if (node->useCount > 0)
      throw Exception::Create(kDestructorName, kFile, __LINE__, kInUseMessage, kStillInUse);
   delete node;
}

} // namespace KVG
