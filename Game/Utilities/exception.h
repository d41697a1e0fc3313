#pragma once
// The error record of the game's code, always made on the heap and thrown by pointer. Each
// layer that catches one throws Wrap(its own name, its file, the caught record), so that the
// record reaching the top carries the call chain; the innermost record holds the message.
//
// Severity: 1..17 errors, 19 and above warnings, 18 neither (logged, never shown).

#include "engine/core/types.h"
#include "src/kvString.h"

namespace KVG {

class Exception
{
public:
   static Exception* Create(const char* function, const char* file, S32 line, const char* message, S32 code);
   // An empty message, line -1, the inner record's code; the inner record is owned.
   static Exception* Wrap(const char* function, const char* file, Exception* inner);

   ~Exception(); // deletes the whole inner chain
   Exception(const Exception&) = delete;
   Exception& operator=(const Exception&) = delete;

   const String& GetFunction() const { return function; }
   const String& GetFile() const { return file; }
   const String& GetMessage() const { return message; }
   S32 GetCode() const { return code; }
   S32 GetLine() const { return line; }
   const Exception* GetInner() const { return inner; }

   // The functions from the outermost record to the innermost, joined by "->".
   String GetCallStack() const;
   const String& GetInnerFunction() const { return Innermost().function; }
   const String& GetInnerFile() const { return Innermost().file; }
   const String& GetInnerMessage() const { return Innermost().message; }
   S32 GetInnerLine() const { return Innermost().line; }

private:
   Exception(const char* function, const char* file, const char* message, S32 code, S32 line,
             Exception* inner);
   const Exception& Innermost() const;

   String function;
   String file;
   String message;
   S32 code;
   S32 line;
   Exception* inner;
};

// Severity codes the game uses.
enum ExceptionCode
{
   kInvalidArgument = 1,
   kNullPointer = 2,
   kNullStateNode = 3,
   kAllocationFailed = 6,
   kStillInUse = 7,
   kCannotOpenFile = 10,
   kWrongXMLKind = 14,
   kMissingXMLContent = 15,
   kNotImplemented = 16,
   kLookupFailed = 17,
   kNotConfigured = 18,
};

} // namespace KVG
