// Running script text and files: Con::evaluate, Con::executeFile, and the script functions
// exec, eval, activatePackage and deactivatePackage.

#include <atomic>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/console/evaluator.h"
#include "engine/console/parser.h"
#include "engine/core/stringFunctions.h"
#include "engine/platform/platformFiles.h"

namespace {

// A script file larger than this is not a script.
constexpr long kMaxScriptBytes = 64L * 1024 * 1024;

// Counts scripts that could not be read or parsed; an empty file name and an exception are not
// counted. Nothing lowers it, so a caller compares two readings taken around a load.
std::atomic<U32> gLoadFailures{0};

// "<file> Line: <n> - Syntax error." and the offending line with the stop marked by ##.
void reportSyntaxError(const char* fileName, const char* text, U32 length, const Script::ParseError& err)
{
   // The offset is clamped to the text, as the parser may stop at its very end. The token is
   // clipped to its line, so one spanning several lines does not drag the next line into the
   // message. For the text "a = ;" with offset 4 and length 1 the context becomes "a = ##;##".
   Con::errorf("%s Line: %d - Syntax error.", fileName, err.line);
   U32 begin = err.offset < length ? err.offset : length;
   while (begin > 0 && text[begin - 1] != '\n')
      --begin;
   U32 end = err.offset < length ? err.offset : length;
   while (end < length && text[end] != '\n' && text[end] != '\r')
      ++end;
   const U32 stop = err.offset < length ? err.offset : length;
   const U32 tokenEnd = stop + err.length <= end ? stop + err.length : end;
   std::string context(text + begin, stop - begin);
   context += "##";
   context.append(text + stop, tokenEnd - stop);
   context += "##";
   context.append(text + tokenEnd, end - tokenEnd);
   for (char& c : context)
      if (c == '\t')
         c = ' ';
   Con::errorf("   %s", context.c_str());
}

// The result of one run. ok is false after a read or syntax error and also when a hook ended the
// run; in the last case value is still filled in.
struct RunOutcome
{
   std::string value;
   bool ok = false;
};

// Parses the whole text before running any of it, so a syntax error anywhere means that no
// statement has taken effect.
RunOutcome runText(const char* text, U32 length, const char* fileName, bool noCalls)
{
   RunOutcome out;
   Script::ParseError err;
   std::shared_ptr<Script::Program> program = Script::parse(text, length, fileName, err);
   if (!program) {
      reportSyntaxError(fileName, text, length, err);
      gLoadFailures++;
      return out;
   }
   const Script::RunResult r = Script::run(program, noCalls);
   out.value = r.value;
   out.ok = !r.endedByHook;
   return out;
}

bool readFile(const char* path, std::string& out)
{
   // Binary mode keeps the size from ftell equal to the bytes fread delivers; newline translation
   // would make the final comparison fail. An empty file succeeds with empty text.
   Platform::FileHandle file(Platform::fopen(path, "rb"));
   if (!file)
      return false;
   if (std::fseek(file.get(), 0, SEEK_END) != 0)
      return false;
   const long size = std::ftell(file.get());
   if (size < 0 || size > kMaxScriptBytes)
      return false;
   std::rewind(file.get());
   out.resize(std::size_t(size));
   return size == 0 || std::fread(out.data(), 1, std::size_t(size), file.get()) == std::size_t(size);
}

RunOutcome runFile(const char* path, bool noCalls)
{
   RunOutcome out;
   // A missing name is a mistake in the call, not a failed load, so it leaves gLoadFailures alone.
   if (!path || !*path) {
      Con::errorf("exec: no file name given.");
      return out;
   }
   std::string text;
   if (!readFile(path, text)) {
      Con::errorf("Missing file: %s!", path);
      gLoadFailures++;
      return out;
   }
   return runText(text.data(), U32(text.size()), path, noCalls);
}

// Call it only from inside a catch block: current_exception is null anywhere else.
void reportCaught(const char* where)
{
   Con::reportException(where, std::current_exception());
}

} // namespace

namespace Con {

// Answers the script's value, or "" for null text, a syntax error or an exception. The value goes
// through getReturnString because r is gone once this returns. A run ended by a hook still hands
// back its value here, unlike in executeFile.
const char* evaluate(const char* text, bool echo, const char* fileName)
{
   if (!text)
      return "";
   try {
      // Declared inside the try, so it is already destroyed when the catch block reports.
      ScriptLock lock;
      if (echo)
         Con::printf("%s", text);
      const RunOutcome r = runText(text, U32(std::strlen(text)), fileName ? fileName : "<input>", false);
      return getReturnString(r.value.c_str());
   } catch (...) {
      reportCaught("Con::evaluate");
      return "";
   }
}

// Runs text like evaluate but answers whether it ran to its end, which evaluate's "" cannot tell.
bool runScriptText(const char* text, const char* fileName)
{
   if (!text)
      return false;
   try {
      ScriptLock lock;
      return runText(text, U32(std::strlen(text)), fileName ? fileName : "<input>", false).ok;
   } catch (...) {
      reportCaught("Con::runScriptText");
      return false;
   }
}

U32 getScriptLoadFailures()
{
   return gLoadFailures.load();
}

const char* evaluatef(const char* fmt, ...)
{
   if (!fmt)
      return "";
   va_list args;
   va_start(args, fmt);
   va_list copy;
   // vsnprintf uses up the list it is given, so the measuring pass works on a copy and args stays
   // fresh for the second pass.
   va_copy(copy, args);
   const int n = std::vsnprintf(nullptr, 0, fmt, copy);
   va_end(copy);
   std::string text;
   if (n > 0) {
      // One extra byte holds the terminator vsnprintf writes, and is then trimmed off: "abc" gives
      // n = 3, a buffer of 4 and a text of 3. A failed or empty format leaves the text empty.
      text.resize(std::size_t(n) + 1);
      std::vsnprintf(text.data(), text.size(), fmt, args);
      text.resize(std::size_t(n));
   }
   va_end(args);
   return evaluate(text.c_str(), false, nullptr);
}

const char* executeFile(const char* path, bool noCalls)
{
   try {
      ScriptLock lock;
      const RunOutcome r = runFile(path, noCalls);
      return r.ok ? getReturnString(r.value.c_str()) : "";
   } catch (...) {
      reportCaught("Con::executeFile");
      return "";
   }
}

bool isExecutingNoCalls()
{
   return Script::isRunningNoCalls();
}

} // namespace Con

ConsoleFunction(exec, bool, 2, 3, "exec(fileName [, noCalls]) runs a script file; true when it ran.")
{
   try {
      // argc counts the function name, so argv[2] exists only when argc is 3; without it noCalls
      // is false.
      return runFile(argv[1], argc > 2 && dAtob(argv[2])).ok;
   } catch (...) {
      reportCaught("exec");
      return false;
   }
}

ConsoleFunction(eval, const char*, 2, 2, "eval(text) runs script text and answers its return value.")
{
   return Con::evaluate(argv[1], false, nullptr);
}

ConsoleFunction(activatePackage, void, 2, 2, "activatePackage(name)")
{
   if (!Con::activatePackage(argv[1]))
      Con::warnf("activatePackage: no package named %s.", argv[1]);
}

ConsoleFunction(deactivatePackage, void, 2, 2, "deactivatePackage(name)")
{
   Con::deactivatePackage(argv[1]);
}
