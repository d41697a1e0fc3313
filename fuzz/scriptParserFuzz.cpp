// The script scanner and parser on any text. Parsing only: nothing is run or defined.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/console/parser.h"
#include "engine/console/scanner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
   if (size > (1u << 20))
      return 0;
   const char* const text = reinterpret_cast<const char*>(data);
   const Script::ScanResult scanned = Script::scan(text, U32(size));
   if (scanned.tokens.empty() || scanned.tokens.back().type != Script::Tok::End)
      std::abort(); // the token list always ends with End
   for (const Script::Token& token : scanned.tokens)
      if (token.offset > size || token.length > size - token.offset)
         std::abort(); // every token lies inside the source

   Script::ParseError error;
   const std::shared_ptr<Script::Program> program = Script::parse(text, U32(size), "fuzz.cs", error);
   if (!program && (error.offset > size || error.what.empty()))
      std::abort(); // a syntax error says what and where
   if (!scanned.ok && program)
      std::abort(); // text the scanner refuses does not parse
   return 0;
}
