/*
 * Gives listeners value semantics: each KVListener owns its own KVConListener, while a native
 * pointer is merely shared between copies. Copying and destruction run through CopyFrom and Reset.
 */
#include "Game/Utilities/kvListener.h"

#include "engine/core/memory.h"

namespace KVG {

KVConListener::KVConListener(const char* method, SimObject* object)
   : object(object), method(method ? method : "")
{
}

KVConListener::~KVConListener() = default;

KVListener::KVListener(void* native) : kind(native ? kNative : kNone), native(native), console(nullptr) {}

KVListener::KVListener(const char* method, SimObject* object)
   : kind(kConsole), native(nullptr), console(hwNew KVConListener(method, object))
{
}

KVListener::KVListener(const KVListener& other) : kind(kNone), native(nullptr), console(nullptr)
{
   CopyFrom(other);
}

KVListener& KVListener::operator=(const KVListener& other)
{
   // Without this check, assigning a listener to itself would reset it first and then copy the
   // emptied state.
   if (this != &other) {
      Reset();
      CopyFrom(other);
   }
   return *this;
}

KVListener::~KVListener()
{
   Reset();
}

// Overwrites console without freeing it, so it must be null beforehand: the copy constructor
// starts it that way and assignment calls Reset first.
void KVListener::CopyFrom(const KVListener& other)
{
   kind = other.kind;
   native = other.native;
   console = other.console ? hwNew KVConListener(*other.console) : nullptr;
}

void KVListener::Reset()
{
   delete console;
   console = nullptr;
   native = nullptr;
   kind = kNone;
}

bool KVListener::operator==(const KVListener& other) const
{
   if (kind != other.kind)
      return false;
   switch (kind) {
   case kNative: return native == other.native;
   case kConsole:
      if (!console || !other.console)
         return false;
      // Two separately made listeners match when both name "onDone" on the same object, but
      // "onDone" and "OnDone" differ.
      return console == other.console || (console->GetObject() == other.console->GetObject() &&
                                          console->GetMethod() == other.console->GetMethod());
   case kNone:
   default: return false;
   }
}

} // namespace KVG
