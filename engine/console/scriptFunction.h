#pragma once
// The body of a script-defined function. The language implements it; the namespace entry that
// holds it owns it.

#include "engine/console/namespace.h"
#include "engine/core/types.h"

namespace Script {
class ScriptFunctionBody;
}

class ScriptFunction
{
public:
   virtual ~ScriptFunction() = default;
   // argv[0] is the function name; parameters bind from argv[1] on (for a method argv[1] is
   // %this). `self` is the running entry (for Parent::); thisObj is null outside method calls.
   virtual const char* call(Namespace::Entry* self, SimObject* thisObj, S32 argc, const char** argv) = 0;
   virtual S32 getParamCount() const = 0;
   // The language's own bodies, which the language calls without going through text.
   virtual Script::ScriptFunctionBody* asLanguageBody() { return nullptr; }
};
