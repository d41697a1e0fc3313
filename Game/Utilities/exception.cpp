/*
 * Builds, walks and frees chains of error records. Create makes a record with no inner one, and
 * Wrap puts a new outermost record on top of a caught one. The lookups follow the inner pointers
 * inwards from the record they are called on.
 */
#include "Game/Utilities/exception.h"

#include "engine/core/memory.h"

namespace KVG {

Exception::Exception(const char* function, const char* file, const char* message, S32 code, S32 line,
                     Exception* inner)
   : function(function ? function : ""), file(file ? file : ""), message(message ? message : ""), code(code),
     line(line), inner(inner)
{
}

Exception* Exception::Create(const char* function, const char* file, S32 line, const char* message, S32 code)
{
   return hwNew Exception(function, file, message, code, line, nullptr);
}

Exception* Exception::Wrap(const char* function, const char* file, Exception* inner)
{
   return hwNew Exception(function, file, "", inner ? inner->code : kInvalidArgument, -1, inner);
}

Exception::~Exception()
{
   // Unlinked one by one, so that a long chain does not recurse.
   Exception* next = inner;
   inner = nullptr;
   while (next) {
      Exception* const after = next->inner;
      // The record is cut off from its chain before the delete, so its own destructor finds
      // nothing to free.
      next->inner = nullptr;
      delete next;
      next = after;
   }
}

const Exception& Exception::Innermost() const
{
   const Exception* record = this;
   while (record->inner)
      record = record->inner;
   return *record;
}

String Exception::GetCallStack() const
{
   String out = function;
   // If A wraps B and B wraps C, the text is "A->B->C".
   for (const Exception* record = inner; record; record = record->inner)
      out = out + "->" + record->function;
   return out;
}

} // namespace KVG
