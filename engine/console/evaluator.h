#pragma once
// The evaluator: runs the resolved tree the parser builds (locals in slots, constants
// converted, call sites that keep what they found).

#include <memory>
#include <string>
#include <vector>

#include "engine/console/ast.h"
#include "engine/console/scriptFunction.h"
#include "engine/console/value.h"
#include "engine/core/types.h"

namespace Script {

// How a run of a program's top level ended.
struct RunResult
{
   std::string value;        // the top-level return value, else ""
   bool endedByHook = false; // the creation hook ended the file
};

// Runs the top-level statements of a parsed file or text. In no-calls mode, function and
// method calls are not made and object blocks pass through the creation hooks.
RunResult run(const std::shared_ptr<const Program>& program, bool noCalls);

// True while a no-calls run is under way on this thread.
bool isRunningNoCalls();

// A script-defined function: a declaration inside a program this body keeps alive.
class ScriptFunctionBody : public ScriptFunction
{
public:
   ScriptFunctionBody(std::shared_ptr<const Program> program, const FunctionDecl* decl);

   const char* call(Namespace::Entry* self, SimObject* thisObj, S32 argc, const char** argv) override;
   S32 getParamCount() const override { return S32(mDecl->params.size()); }
   ScriptFunctionBody* asLanguageBody() override { return this; }
   // The call from script: the arguments (without the name; %this first for a method) and the
   // result stay values, so that numbers pass exactly and nothing is printed and read back.
   // The arguments are moved from.
   Value invoke(Namespace::Entry* self, SimObject* thisObj, Value* args, S32 count);

private:
   [[gnu::noinline]] Value refuseTooDeep() const; // rare: kept out of the call path
   std::shared_ptr<const Program> mProgram;
   const FunctionDecl* mDecl;
   std::vector<S32> mParamSlots; // by parameter
};

// Script functions calling script functions nest this deep at most; a deeper call prints an
// error and answers "" instead of exhausting the stack.
constexpr S32 kMaxCallDepth = 400;

} // namespace Script
