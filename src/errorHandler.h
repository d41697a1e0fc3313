#pragma once
// Where the utility library reports what went wrong: errors and alerts for the user. The
// application object is the one implementation the game uses.

namespace KVG {

class ErrorHandler
{
public:
   virtual void error(const char* message) = 0;
   virtual void alert(const char* message) = 0;
   virtual ~ErrorHandler() = default;
   virtual void quit() = 0;
};

} // namespace KVG
