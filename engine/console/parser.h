#pragma once
// The script parser: recursive descent from tokens to a Program.

#include <memory>
#include <string>

#include "engine/console/ast.h"
#include "engine/core/types.h"

namespace Script {

struct ParseError
{
   S32 line = 0;
   U32 offset = 0;   // byte offset in the source where parsing stopped
   U32 length = 0;   // length of the token there (0 at the end)
   std::string what; // a short description for the context line
};

// Null on a syntax error, with `error` filled in. Nothing is run or defined by parsing.
std::shared_ptr<Program> parse(const char* source, U32 length, const char* fileName, ParseError& error);

} // namespace Script
