#pragma once
// Whoever wants to be told of something: a native object, or a script method on an engine
// object. Telling it is the holder's business: a native listener is called through the
// interface the holder expects; a console listener's method is called on its object while
// the object still exists.

#include "engine/core/types.h"
#include "engine/sim/simObjectPtr.h"
#include "src/kvString.h"

namespace KVG {

// A script method on an engine object. The reference reads null once the object is deleted;
// the method name stays.
class KVConListener
{
public:
   KVConListener(const char* method, SimObject* object);
   KVConListener(const KVConListener& other) = default;
   KVConListener& operator=(const KVConListener& other) = default;
   virtual ~KVConListener();

   SimObject* GetObject() const { return object.getObject(); }
   const String& GetMethod() const { return method; }

private:
   SimObjectPtr<SimObject> object;
   String method;
};

class KVListener
{
public:
   enum Kind
   {
      kNone = 0,
      kConsole = 1,
      kNative = 2,
   };

   // A null pointer makes a listener of no kind.
   explicit KVListener(void* native);
   KVListener(const char* method, SimObject* object);
   KVListener(const KVListener& other);
   KVListener& operator=(const KVListener& other);
   virtual ~KVListener();

   Kind GetKind() const { return kind; }
   bool IsNative() const { return kind == kNative; }
   bool IsConsole() const { return kind == kConsole; }
   bool IsValid() const { return kind != kNone; }
   void* GetNative() const { return kind == kNative ? native : nullptr; }
   KVConListener* GetConListener() const { return kind == kConsole ? console : nullptr; }

   // Same kind, and the same native pointer, or console listeners on the same object with
   // byte-equal method names. A listener of no kind equals nothing.
   bool operator==(const KVListener& other) const;
   bool operator!=(const KVListener& other) const { return !(*this == other); }

private:
   void CopyFrom(const KVListener& other);
   void Reset();

   Kind kind;
   void* native;           // kind kNative; not owned
   KVConListener* console; // kind kConsole; owned
};

} // namespace KVG
