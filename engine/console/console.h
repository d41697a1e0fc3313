#pragma once
// The console: output, globals, calls between C++ and script, the script lock and hooks.
// Every value crossing the console is text.

#include <cstdarg>
#include <exception>
#include <string>

#include "engine/console/namespace.h"
#include "engine/core/types.h"

class SimObject;
class ScriptFunction;
struct EnumTable;

namespace Con {

// Builds class representations, class ids, namespaces, native functions and the fixed sim
// groups. Idempotent; call once before any script runs.
void init();
// Deletes every sim object, forgets globals, script definitions and packages. init() may run
// again afterwards (tests do).
void shutdown();
bool isInitialized();

//------------------------------------------------------------------------------------------
// Output. Every line goes to the consumers and to stdout; warnings and errors also to stderr,
// unless stderr is the same file as stdout. Plain lines are buffered until flushOutput (the
// end of each time advance) or exit; a warning or an error flushes at once.
enum LogLevel
{
   Normal,
   Warning,
   Error,
};
typedef void (*ConsumerCallback)(LogLevel level, const char* line);
void addConsumer(ConsumerCallback cb);
void removeConsumer(ConsumerCallback cb);
void flushOutput();

void printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void warnf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void errorf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void vprintf(LogLevel level, const char* fmt, va_list args);
// The text as it stands, no formatting.
void print(LogLevel level, const char* text);
// No log file is ever written; the mode is accepted and remembered.
void setLogMode(S32 mode);
S32 getLogMode();

//------------------------------------------------------------------------------------------
// Numbers as script prints them: an integer when whole, otherwise "%g" (6 significant digits).
// `buf` holds at least 64 bytes.
enum
{
   NumberBufferSize = 64
};
void formatNumber(F64 value, char* buf);

// A buffer of at least max(size, 1024) bytes from a ring; valid until the caller's next
// console call. Per thread.
char* getReturnBuffer(U32 size);
// Copies text into a return buffer.
char* getReturnString(const char* text);
const char* getIntString(S32 value);
const char* getFloatString(F32 value);  // "%g"
const char* getNumberString(F64 value); // formatNumber
const char* getBoolString(bool value);  // "1" / "0"

//------------------------------------------------------------------------------------------
// Globals. Names with or without '$', ignoring case, may contain "::". Unset reads "".
const char* getVariable(const char* name);
void setVariable(const char* name, const char* value);
S32 getIntVariable(const char* name, S32 def = 0);
F32 getFloatVariable(const char* name, F32 def = 0.0f);
bool getBoolVariable(const char* name, bool def = false);
void setIntVariable(const char* name, S32 value);
void setFloatVariable(const char* name, F32 value);
void setBoolVariable(const char* name, bool value);
bool isVariableSet(const char* name);
// Binds a C++ variable of a console type (TypeS32, TypeF32, TypeBool, TypeString, ...).
// False for an empty name or an unknown type.
bool addVariable(const char* name, S32 type, void* ptr);
// Unbinds (or forgets) a global; a bound C++ variable keeps its value.
bool removeVariable(const char* name);
// Removes every unbound global whose name starts with the prefix ("$Pref::" or "Pref::").
void deleteVariables(const char* prefix);

//------------------------------------------------------------------------------------------
// Calls.
// Global function of the current package layer; null when missing.
Namespace::Entry* lookupFunction(const char* name);
// Walks the object's namespace chain: its name, its className/class/superClass namespaces,
// then its classes from the most derived; null when missing.
Namespace::Entry* lookupMethod(SimObject* obj, const char* name);

// Global function by argv[0] (a "Ns::f" name is a static call). "" and silent when missing.
const char* execute(S32 argc, const char** argv);
// Method argv[0] on obj; argv[1] is replaced by the object's id text (argc >= 2).
// Works on unregistered objects (id text "0"). "" and silent when missing.
const char* execute(SimObject* obj, S32 argc, const char** argv);
// Ns::f: f in Ns, then along Ns's recorded parent links.
const char* executeNamespaced(const char* nsName, S32 argc, const char** argv);
Namespace::Entry* lookupNamespaced(const char* nsName, const char* fnName);
// Parent:: from the running entry. With an object: the shadowed definition first, then the
// object's chain after the running entry's namespace. Without: the shadowed definition, then
// the recorded parent links. "" when there is nothing further up.
const char* callParent(Namespace::Entry* running, SimObject* thisObj, S32 argc, const char** argv);
Namespace::Entry* findParentEntry(Namespace::Entry* running, SimObject* thisObj);

bool isFunction(const char* name);
bool isMethod(SimObject* obj, const char* name);

//------------------------------------------------------------------------------------------
// Namespaces.
Namespace* lookupNamespace(const char* name); // created on demand; null/"" is the global one
bool linkNamespaces(const char* parent, const char* child);
bool unlinkNamespaces(const char* parent, const char* child);

// Native registration at run time (static registration uses the macros of consoleFunctions.h).
// nsName null or "" means the global namespace.
void addCommand(const char* nsName, const char* name, StringCallback cb, const char* usage, S32 minArgs,
                S32 maxArgs);
void addCommand(const char* nsName, const char* name, IntCallback cb, const char* usage, S32 minArgs,
                S32 maxArgs);
void addCommand(const char* nsName, const char* name, FloatCallback cb, const char* usage, S32 minArgs,
                S32 maxArgs);
void addCommand(const char* nsName, const char* name, VoidCallback cb, const char* usage, S32 minArgs,
                S32 maxArgs);
void addCommand(const char* nsName, const char* name, BoolCallback cb, const char* usage, S32 minArgs,
                S32 maxArgs);
void addCommand(const char* name, StringCallback cb, const char* usage, S32 minArgs, S32 maxArgs);
void addCommand(const char* name, IntCallback cb, const char* usage, S32 minArgs, S32 maxArgs);
void addCommand(const char* name, FloatCallback cb, const char* usage, S32 minArgs, S32 maxArgs);
void addCommand(const char* name, VoidCallback cb, const char* usage, S32 minArgs, S32 maxArgs);
void addCommand(const char* name, BoolCallback cb, const char* usage, S32 minArgs, S32 maxArgs);

// A `function` statement: defines fnName in nsName (null = global). The entry takes ownership
// of body; replaced bodies stay alive until shutdown, so a running body may redefine itself.
// With a package name the definition belongs to that package and is in effect while the
// package is active.
void defineScriptFunction(const char* nsName, const char* fnName, ScriptFunction* body,
                          const char* packageName);
bool activatePackage(const char* name);
bool deactivatePackage(const char* name);
bool isPackage(const char* name);
bool isPackageActive(const char* name);

//------------------------------------------------------------------------------------------
// Script lock: recursive; the main thread holds it while script runs, a worker thread takes it
// around each call it makes, so worker script never runs while the main thread's C++ is halfway
// through an iteration.
void lockScript();
void unlockScript();
bool tryLockScript();
class ScriptLock
{
public:
   ScriptLock() { lockScript(); }
   ~ScriptLock() { unlockScript(); }
   ScriptLock(const ScriptLock&) = delete;
   ScriptLock& operator=(const ScriptLock&) = delete;
};

//------------------------------------------------------------------------------------------
// Exceptions never cross into script, which cannot unwind through the interpreter: natives are
// guarded and a caught exception goes to the hook; without a hook it is printed as a console
// error.
typedef void (*ExceptionHook)(const char* functionName, std::exception_ptr error);
void setExceptionHook(ExceptionHook hook);
ExceptionHook getExceptionHook();
void reportException(const char* functionName, std::exception_ptr error);

//------------------------------------------------------------------------------------------
// Object-creation hook for no-calls execution. The language asks it before it creates an
// object block; `depth` is 0 for a top-level block.
enum CreateVerdict
{
   CreateNormally,
   SkipBlock, // skip the block with its contents
   EndFile,   // stop the file; executeFile answers ""
};
typedef CreateVerdict (*CreationHook)(const char* className, const char* objectName, bool isDatablock,
                                      S32 depth);
void setCreationHook(CreationHook hook);
CreationHook getCreationHook();
// Asked (in no-calls mode) after a created object's registration was tried. SkipBlock skips
// the rest of the block (its children); EndFile ends the file with "".
typedef CreateVerdict (*CreatedObjectHook)(SimObject* obj, bool registered, S32 depth);
void setCreatedObjectHook(CreatedObjectHook hook);
CreatedObjectHook getCreatedObjectHook();

//------------------------------------------------------------------------------------------
// quit(): asks the main loop to end (also Platform::postQuitMessage).
void requestQuit();
bool getQuitRequested();
void clearQuitRequest();

//------------------------------------------------------------------------------------------
// Console types of fields and bound variables.
const char* getData(S32 type, void* dptr, S32 index, const EnumTable* tbl = nullptr, U32 flag = 0);
void setData(S32 type, void* dptr, S32 index, S32 argc, const char** argv, const EnumTable* tbl = nullptr,
             U32 flag = 0);

//------------------------------------------------------------------------------------------
// The language (defined in consoleExec.cpp).
const char* evaluate(const char* text, bool echo = false, const char* fileName = nullptr);
const char* evaluatef(const char* fmt, ...);
const char* executeFile(const char* path, bool noCalls = false);
// Runs script text as evaluate does; false when it does not parse, so nothing of it ran.
bool runScriptText(const char* text, const char* fileName);
// Script files that failed to load so far (missing, unreadable or with a syntax error).
U32 getScriptLoadFailures();
bool isExecutingNoCalls();

// nextToken() sets a local variable of the running script function. The language installs
// the handler; without one the value goes to the global of that name.
typedef void (*LocalVariableSetter)(const char* name, const char* value);
void setLocalVariableSetter(LocalVariableSetter setter);
void setLocalVariable(const char* name, const char* value);

//------------------------------------------------------------------------------------------
// executef: arguments are formatted as text (integers "%d", floats "%g").
namespace detail {
class ArgText
{
public:
   ArgText(const char* s) : mPtr(s ? s : "") {}
   ArgText(const std::string& s) : mPtr(s.c_str()) {}
   ArgText(char* s) : mPtr(s ? s : "") {}
   ArgText(bool v) : mPtr(v ? "1" : "0") {}
   ArgText(S32 v);
   ArgText(U32 v);
   ArgText(S64 v);
   ArgText(U64 v);
   ArgText(F32 v);
   ArgText(F64 v);
   ArgText(const ArgText&) = delete;
   ArgText& operator=(const ArgText&) = delete;
   const char* c_str() const { return mPtr; }

private:
   char mBuf[32];
   const char* mPtr;
};
} // namespace detail

template <typename... Args> const char* executef(const char* name, const Args&... args)
{
   const detail::ArgText texts[] = {detail::ArgText(name), detail::ArgText(args)...};
   const char* argv[sizeof...(Args) + 1];
   for (U32 i = 0; i < sizeof...(Args) + 1; i++)
      argv[i] = texts[i].c_str();
   return execute(S32(sizeof...(Args) + 1), argv);
}

template <typename... Args> const char* executef(SimObject* obj, const char* method, const Args&... args)
{
   const detail::ArgText texts[] = {detail::ArgText(method), detail::ArgText(""), detail::ArgText(args)...};
   const char* argv[sizeof...(Args) + 2];
   for (U32 i = 0; i < sizeof...(Args) + 2; i++)
      argv[i] = texts[i].c_str();
   return execute(obj, S32(sizeof...(Args) + 2), argv);
}

} // namespace Con
