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
   ExceptionHandler::ReportWithoutThrowing(kDestructorName, kFile, __LINE__, kInUseMessage, kStillInUse);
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
