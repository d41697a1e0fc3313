#pragma once
// A text buffer of fixed capacity for composing short texts from pieces (message arguments
// for script callbacks). Text that does not fit is cut; the buffer is then full and takes no
// more. The text always ends with a NUL.

#include "engine/core/types.h"

namespace KVG {

class CharStream
{
public:
   // A negative capacity counts as 0.
   explicit CharStream(S32 capacity);
   virtual ~CharStream();
   CharStream(const CharStream&) = delete;
   CharStream& operator=(const CharStream&) = delete;

   // "" when the buffer could not be allocated.
   const char* GetBuffer() const { return buffer ? buffer : ""; }
   S32 GetCapacity() const { return capacity; }
   S32 GetLength() const { return used; }
   bool IsFull() const { return used >= capacity; }
   bool HasBuffer() const { return buffer != nullptr; }

   void AppendUnsigned(U32 value); // "%u"
   void AppendInt(S32 value);      // "%i"
   void Append(const char* text);  // null appends nothing
   void AppendSpace();

private:
   S32 capacity;
   S32 used;
   char* buffer; // capacity + 1 bytes
};

} // namespace KVG
