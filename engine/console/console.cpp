/*
 * Ties the console together: it starts and stops the script system, sends output to the standard
 * streams and registered consumers, and lends out the text buffers in which results go back to
 * scripts. The formatted print calls all go through vprintf to print, which writes under a lock
 * and then calls the consumers without it. Number and string results are built in a ring of
 * buffers per thread, so they are short-lived. The hooks, log mode and quit flag are plain globals
 * without a lock of their own. init has to run before the systems it starts are used, and shutdown
 * takes them down so that init can run again.
 */
#include "engine/console/console.h"

#include <sys/stat.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "engine/console/consoleDictionary.h"
#include "engine/console/consoleFunctions.h"
#include "engine/console/consoleObject.h"
#include "engine/console/consoleTypes.h"
#include "engine/console/packages.h"
#include "engine/core/stringFunctions.h"
#include "engine/platform/platformDialogs.h"
#include "engine/platform/platformThread.h"
#include "engine/platform/platformWarning.h"
#include "engine/sim/simBase.h"

namespace {

// Both streams going to one file or terminal: a warning printed to each would show twice.
bool stdoutIsStderr()
{
   struct stat out, err;
   if (fstat(fileno(stdout), &out) != 0 || fstat(fileno(stderr), &err) != 0)
      return false;
   // The same device and inode mean the same file, however each stream was opened. If fstat fails,
   // the streams count as different, so a warning is printed twice rather than lost.
   return out.st_dev == err.st_dev && out.st_ino == err.st_ino;
}

bool gInitialized = false;
S32 gLogMode = 0;
bool gQuitRequested = false;
Con::ExceptionHook gExceptionHook = nullptr;
Con::CreationHook gCreationHook = nullptr;
Con::CreatedObjectHook gCreatedObjectHook = nullptr;
// While this is null, setLocalVariable writes through setVariable instead.
Con::LocalVariableSetter gLocalVariableSetter = nullptr;

std::mutex& outputMutex()
{
   // Allocated once and never deleted, so that printing still works while static objects are being
   // destroyed at exit. The consumer list and the script mutex are kept the same way.
   static std::mutex* m = new std::mutex;
   return *m;
}

std::vector<Con::ConsumerCallback>& consumers()
{
   static std::vector<Con::ConsumerCallback>* c = new std::vector<Con::ConsumerCallback>;
   return *c;
}

Platform::Mutex& scriptMutex()
{
   static Platform::Mutex* m = new Platform::Mutex;
   return *m;
}

void platformPrintHook(const char* line)
{
   Con::print(Con::Normal, line);
}

void platformWarningHook(const char* line)
{
   Con::print(Con::Warning, line);
}

} // namespace

namespace Con {

//------------------------------------------------------------------------------------------
// Start and stop

void init()
{
   if (gInitialized)
      return;
   // Set before the work starts, so a nested call to init returns at once.
   gInitialized = true;
   // The hooks go in before the other steps, so that what the platform layer prints during them
   // reaches the console.
   Platform::setConsolePrintHook(platformPrintHook);
   Platform::setWarningHook(platformWarningHook);
   // Classes are set up before the installed constructors run, and the simulation starts last,
   // when both are in place.
   AbstractClassRep::initialize();
   ConsoleConstructor::installAll();
   Sim::init();
}

void shutdown()
{
   if (!gInitialized)
      return;
   // The simulation stops first, while the namespaces, variables and classes still exist. Packages
   // are reset before the namespaces, and their entries are freed after both. The consumers, the
   // log mode and the hooks set through the functions below keep their values.
   Sim::shutdown();
   Packages::reset();
   Namespace::resetAll();
   Packages::freeAllEntries();
   gDictionary().reset();
   AbstractClassRep::shutdown();
   gQuitRequested = false;
   Platform::setConsolePrintHook(nullptr);
   Platform::setWarningHook(nullptr);
   // Cleared last, so isInitialized() stays true during the steps above and a nested init does
   // nothing.
   gInitialized = false;
}

bool isInitialized()
{
   return gInitialized;
}

//------------------------------------------------------------------------------------------
// Output

void addConsumer(ConsumerCallback cb)
{
   std::lock_guard<std::mutex> lock(outputMutex());
   consumers().push_back(cb);
}

void removeConsumer(ConsumerCallback cb)
{
   std::lock_guard<std::mutex> lock(outputMutex());
   auto& list = consumers();
   for (auto it = list.begin(); it != list.end(); ++it) {
      if (*it == cb) {
         // One registration is removed per call, so a callback added twice needs two removals.
         // Returning at once also avoids using the iterator that erase has made invalid.
         list.erase(it);
         return;
      }
   }
}

void flushOutput()
{
   std::lock_guard<std::mutex> lock(outputMutex());
   std::fflush(stdout);
}

void print(LogLevel level, const char* text)
{
   if (!text)
      text = "";
   // The list is copied under the lock and called from the copy, so a consumer may add or remove
   // consumers while it runs. One removed meanwhile by another thread can still get this line.
   std::vector<ConsumerCallback> snapshot;
   {
      // Holding the lock over text and newline keeps lines from different threads whole.
      std::lock_guard<std::mutex> lock(outputMutex());
      std::fputs(text, stdout);
      std::fputc('\n', stdout);
      // Plain lines wait in the buffer until the frame ends; a warning or an error goes out at
      // once, as it may be the last thing printed before the process dies.
      if (level != Normal) {
         std::fflush(stdout);
         if (!stdoutIsStderr()) {
            std::fputs(text, stderr);
            std::fputc('\n', stderr);
         }
      }
      snapshot = consumers();
   }
   // Outside the lock: a consumer may print in turn.
   for (ConsumerCallback cb : snapshot)
      cb(level, text);
}

void vprintf(LogLevel level, const char* fmt, va_list args)
{
   char small[1024];
   va_list copy;
   // The first vsnprintf uses up the list it is given, so it gets a copy and args stays usable for
   // a second pass.
   va_copy(copy, args);
   const int n = std::vsnprintf(small, sizeof(small), fmt, copy);
   va_end(copy);
   if (n < 0) {
      print(level, "");
      return;
   }
   // n leaves out the terminator: 1023 characters still fit, while 1024 go to the heap buffer of n
   // + 1 bytes.
   if (n < (int)sizeof(small)) {
      print(level, small);
      return;
   }
   std::vector<char> big(size_t(n) + 1);
   std::vsnprintf(big.data(), big.size(), fmt, args);
   print(level, big.data());
}

void printf(const char* fmt, ...)
{
   va_list args;
   va_start(args, fmt);
   vprintf(Normal, fmt, args);
   va_end(args);
}

void warnf(const char* fmt, ...)
{
   va_list args;
   va_start(args, fmt);
   vprintf(Warning, fmt, args);
   va_end(args);
}

void errorf(const char* fmt, ...)
{
   va_list args;
   va_start(args, fmt);
   vprintf(Error, fmt, args);
   va_end(args);
}

void setLogMode(S32 mode)
{
   gLogMode = mode;
}

S32 getLogMode()
{
   return gLogMode;
}

//------------------------------------------------------------------------------------------
// Numbers and return buffers

void formatNumber(F64 value, char* buf)
{
   // Below 1e15 a whole F64 is exact and fits a long long with room to spare, so the cast and the
   // negation cannot overflow. buf must hold NumberBufferSize bytes.
   if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
      // Whole numbers are the common case (ids, counts, indexes): digits by hand, not printf.
      long long whole = (long long)value; // -0 prints as 0
      char digits[24];
      int n = 0;
      const bool negative = whole < 0;
      if (negative)
         whole = -whole;
      // Digits come out lowest first and are written back in reverse: 120 is stored as 0, 2, 1.
      // The do loop makes sure that zero still yields one digit.
      do {
         digits[n++] = char('0' + whole % 10);
         whole /= 10;
      } while (whole);
      char* out = buf;
      if (negative)
         *out++ = '-';
      while (n)
         *out++ = digits[--n];
      *out = 0;
      return;
   }
   if (std::isnan(value)) {
      dStrcpy(buf, "nan", NumberBufferSize); // whatever its sign bit, so that it reads back
      return;
   }
   // Six significant digits: 3.14159265 becomes "3.14159", and 1e15, just past the whole number
   // branch, becomes "1e+15".
   dSprintf(buf, NumberBufferSize, "%g", value);
}

// Hands out the next of 64 slots, so a result stays valid until the same thread has asked for 64
// more. The caller owns nothing and may write up to size bytes.
char* getReturnBuffer(U32 size)
{
   constexpr U32 RingSize = 64;
   constexpr size_t MinSize = 1024;
   struct Ring
   {
      std::vector<char> slots[RingSize];
      U32 next = 0;
   };
   // Each thread has its own ring, so no lock is needed and one thread cannot overwrite another's
   // results.
   thread_local Ring ring;
   std::vector<char>& slot = ring.slots[ring.next];
   ring.next = (ring.next + 1) % RingSize;
   // A slot that once held a large result goes back to a small one when next reused.
   constexpr size_t KeepSize = 64 * 1024;
   // Requests below 1024 get 1024 bytes, so a slot seldom has to grow; a request for 1024 gets
   // 1025.
   const size_t want = size < MinSize ? MinSize : size_t(size) + 1;
   if (slot.size() < want)
      slot.resize(want);
   else if (slot.size() > KeepSize && want <= KeepSize)
      std::vector<char>(want).swap(slot);
   slot[0] = 0;
   return slot.data();
}

char* getReturnString(const char* text)
{
   if (!text)
      text = "";
   const size_t len = dStrlen(text);
   char* buf = getReturnBuffer(U32(len + 1));
   std::memcpy(buf, text, len + 1);
   return buf;
}

const char* getIntString(S32 value)
{
   char* buf = getReturnBuffer(32);
   dSprintf(buf, 32, "%d", value);
   return buf;
}

const char* getFloatString(F32 value)
{
   char* buf = getReturnBuffer(64);
   dSprintf(buf, 64, "%g", value);
   return buf;
}

const char* getNumberString(F64 value)
{
   char* buf = getReturnBuffer(NumberBufferSize);
   formatNumber(value, buf);
   return buf;
}

const char* getBoolString(bool value)
{
   // These are literals, not ring buffers, so they do not expire and must not be written to.
   return value ? "1" : "0";
}

//------------------------------------------------------------------------------------------
// Lock and hooks

void lockScript()
{
   scriptMutex().lock();
}

void unlockScript()
{
   scriptMutex().unlock();
}

bool tryLockScript()
{
   // Does not wait; unlockScript is due only when this returned true.
   return scriptMutex().tryLock();
}

void setExceptionHook(ExceptionHook hook)
{
   gExceptionHook = hook;
}

ExceptionHook getExceptionHook()
{
   return gExceptionHook;
}

// Rethrows the stored exception to learn its type. A hook, if set, takes over the report;
// otherwise the message is printed here. A null error skips the rethrow and is reported as a plain
// unhandled exception.
void reportException(const char* functionName, std::exception_ptr error)
{
   if (!functionName)
      functionName = "";
   // The hook may only log it; running out of memory is always said on the console, since the
   // script it stopped gives no other sign.
   try {
      if (error)
         std::rethrow_exception(error);
   } catch (const std::bad_alloc&) {
      // Without a hook this line is followed by the general message below, so the console shows
      // both.
      errorf("%s: out of memory.", functionName);
   } catch (...) {
   }
   if (gExceptionHook) {
      try {
         gExceptionHook(functionName, error);
      } catch (...) {
         // An exception from the hook itself ends here and does not reach the caller.
         errorf("%s: the exception handler failed", functionName);
      }
      return;
   }
   try {
      if (error)
         std::rethrow_exception(error);
      errorf("%s: unhandled exception", functionName);
   } catch (const std::exception& e) {
      errorf("%s: unhandled exception: %s", functionName, e.what());
   } catch (...) {
      errorf("%s: unhandled exception", functionName);
   }
}

void setCreationHook(CreationHook hook)
{
   gCreationHook = hook;
}

CreationHook getCreationHook()
{
   return gCreationHook;
}

void setCreatedObjectHook(CreatedObjectHook hook)
{
   gCreatedObjectHook = hook;
}

CreatedObjectHook getCreatedObjectHook()
{
   return gCreatedObjectHook;
}

void setLocalVariableSetter(LocalVariableSetter setter)
{
   gLocalVariableSetter = setter;
}

void setLocalVariable(const char* name, const char* value)
{
   if (!name)
      return;
   // One leading percent sign is dropped, so "%t" and "t" name the same variable.
   if (*name == '%')
      name++;
   if (gLocalVariableSetter)
      gLocalVariableSetter(name, value ? value : "");
   else
      setVariable(name, value);
}

void requestQuit()
{
   // The flag answers getQuitRequested, while the posted message tells the platform layer;
   // clearQuitRequest has to undo both.
   gQuitRequested = true;
   Platform::postQuitMessage();
}

bool getQuitRequested()
{
   return gQuitRequested;
}

void clearQuitRequest()
{
   gQuitRequested = false;
   Platform::clearQuitRequest();
}

//------------------------------------------------------------------------------------------
// Types

const char* getData(S32 type, void* dptr, S32 index, const EnumTable* tbl, U32 flag)
{
   ConsoleBaseType* cbt = ConsoleBaseType::getType(type);
   if (!cbt || !dptr)
      return "";
   // The address is the base plus index times the size of the type, so index 2 of a 4 byte type
   // lies 8 bytes in. The index is not checked here; the caller keeps it within the array.
   const char* r = cbt->getData((char*)dptr + index * cbt->getTypeSize(), tbl, flag);
   return r ? r : "";
}

void setData(S32 type, void* dptr, S32 index, S32 argc, const char** argv, const EnumTable* tbl, U32 flag)
{
   ConsoleBaseType* cbt = ConsoleBaseType::getType(type);
   // An unknown type or a null address makes the call do nothing, without a message.
   if (!cbt || !dptr)
      return;
   cbt->setData((char*)dptr + index * cbt->getTypeSize(), argc, argv, tbl, flag);
}

//------------------------------------------------------------------------------------------
// executef argument texts

namespace detail {
// mPtr points at the object's own mBuf, so the text lasts as long as the ArgText does. The other
// constructors differ in the format alone.
ArgText::ArgText(S32 v) : mPtr(mBuf)
{
   dSprintf(mBuf, sizeof(mBuf), "%d", v);
}
ArgText::ArgText(U32 v) : mPtr(mBuf)
{
   dSprintf(mBuf, sizeof(mBuf), "%u", v);
}
ArgText::ArgText(S64 v) : mPtr(mBuf)
{
   // The macro supplies the right length for a 64 bit value on each platform, as S64 may be long
   // or long long.
   dSprintf(mBuf, sizeof(mBuf), "%" PRId64, v);
}
ArgText::ArgText(U64 v) : mPtr(mBuf)
{
   dSprintf(mBuf, sizeof(mBuf), "%" PRIu64, v);
}
ArgText::ArgText(F32 v) : mPtr(mBuf)
{
   dSprintf(mBuf, sizeof(mBuf), "%g", v);
}
ArgText::ArgText(F64 v) : mPtr(mBuf)
{
   // Uses %g for whole numbers as well: 1234567 becomes "1.23457e+06", where getNumberString gives
   // "1234567".
   dSprintf(mBuf, sizeof(mBuf), "%g", v);
}
} // namespace detail

} // namespace Con
