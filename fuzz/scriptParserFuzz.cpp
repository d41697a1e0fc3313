// The script scanner and parser on any text, then the parsed form run in no-calls mode: calls
// answer "" and every object block is skipped, so only the language itself runs. Programs
// with loops are not run, since a loop may never end.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/console/console.h"
#include "engine/console/evaluator.h"
#include "engine/console/parser.h"
#include "engine/console/scanner.h"

namespace {

bool hasLoop(const Script::StmtList& list);

bool hasLoop(const Script::Stmt* s)
{
   using Script::StmtKind;
   if (!s)
      return false;
   switch (s->kind) {
   case StmtKind::While:
   case StmtKind::DoWhile:
   case StmtKind::For: return true;
   case StmtKind::Block: return hasLoop(static_cast<const Script::BlockStmt*>(s)->body);
   case StmtKind::If: {
      for (const Script::Stmt* link = s; link;) {
         const auto* st = static_cast<const Script::IfStmt*>(link);
         if (hasLoop(st->whenTrue.get()))
            return true;
         const Script::Stmt* next = st->whenFalse.get();
         if (next && next->kind != StmtKind::If)
            return hasLoop(next);
         link = next;
      }
      return false;
   }
   case StmtKind::Switch: {
      const auto* sw = static_cast<const Script::SwitchStmt*>(s);
      for (const Script::SwitchCase& c : sw->cases)
         if (hasLoop(c.body))
            return true;
      return hasLoop(sw->defaultBody);
   }
   default: return false; // function bodies are defined, never called here
   }
}

bool hasLoop(const Script::StmtList& list)
{
   for (const Script::StmtPtr& s : list)
      if (hasLoop(s.get()))
         return true;
   return false;
}

Con::CreateVerdict skipEveryBlock(const char*, const char*, bool, S32)
{
   return Con::SkipBlock;
}

} // namespace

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

   if (program && !hasLoop(program->statements)) {
      static const bool started = [] {
         Con::init();
         Con::setCreationHook(&skipEveryBlock);
         return true;
      }();
      (void)started;
      Script::run(program, true);
   }
   return 0;
}
