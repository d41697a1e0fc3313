#pragma once
// The tree-walking evaluator. Every value is text; a result of arithmetic stays a number
// until something needs its text, so precision is not lost between operations.

#include <memory>
#include <string>

#include "engine/console/ast.h"
#include "engine/console/scriptFunction.h"
#include "engine/core/types.h"

namespace Script {

// A script value: text, or a number not yet printed.
class Value
{
public:
   Value() = default;
   explicit Value(F64 number) : mNumber(number), mIsNumber(true) {}
   explicit Value(std::string text) : mText(std::move(text)) {}
   explicit Value(const char* text) : mText(text ? text : "") {}

   bool isNumber() const { return mIsNumber; }
   F64 getNumber() const;
   std::string getText() const;
   // True for a non-zero number, or for the text "true" in any case.
   bool isTrue() const;

private:
   std::string mText;
   F64 mNumber = 0;
   bool mIsNumber = false;
};

// The numeric value of a text as the C library reads a decimal number: leading blanks, a
// sign, digits, a fraction and an exponent; whatever follows is ignored ("12abc" is 12, "abc"
// is 0). "inf", "-inf" and "nan" read as those numbers; hex is not a number here.
F64 readNumber(const char* text);
// An integer operand: wraps modulo 2^32 like a C conversion through 64 bits; 0 for NaN or
// values beyond 64 bits.
S32 toInt(F64 value);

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
   ScriptFunctionBody(std::shared_ptr<const Program> program, const FunctionDecl* decl)
      : mProgram(std::move(program)), mDecl(decl)
   {
   }

   const char* call(Namespace::Entry* self, SimObject* thisObj, S32 argc, const char** argv) override;
   S32 getParamCount() const override { return S32(mDecl->params.size()); }
   // The call from script: the arguments (without the name; %this first for a method) and the
   // result stay values, so that numbers pass exactly and nothing is printed and read back.
   Value invoke(Namespace::Entry* self, SimObject* thisObj, const Value* args, S32 count);

private:
   std::shared_ptr<const Program> mProgram;
   const FunctionDecl* mDecl;
};

// Script functions calling script functions nest this deep at most; a deeper call prints an
// error and answers "" instead of exhausting the stack.
constexpr S32 kMaxCallDepth = 400;

} // namespace Script
