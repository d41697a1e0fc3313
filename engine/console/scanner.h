#pragma once
// The script scanner: source text to tokens, with line numbers for error reports.

#include <string>
#include <vector>

#include "engine/core/types.h"

namespace Script {

enum class Tok : U8
{
   End,
   Ident,  // letters, digits, '_' and "::" inside the name
   Local,  // %name (text without the '%')
   Global, // $name (text without the '$')
   Number,
   String, // "..." or '...', escapes already applied

   // keywords
   KwFunction,
   KwReturn,
   KwIf,
   KwElse,
   KwWhile,
   KwFor,
   KwDo,
   KwBreak,
   KwContinue,
   KwSwitch,
   KwSwitchStr,
   KwCase,
   KwOr,
   KwDefault,
   KwNew,
   KwDatablock,
   KwPackage,
   KwTrue,
   KwFalse,
   KwSpc,
   KwTab,
   KwNl,

   // operators and punctuation
   Plus,
   Minus,
   Star,
   Slash,
   Percent,
   PlusPlus,
   MinusMinus,
   PlusAssign,
   MinusAssign,
   StarAssign,
   SlashAssign,
   PercentAssign,
   AndAssign,
   OrAssign,
   XorAssign,
   ShlAssign,
   ShrAssign,
   Equal,
   NotEqual,
   Less,
   Greater,
   LessEqual,
   GreaterEqual,
   StrEqual,
   StrNotEqual,
   AndAnd,
   OrOr,
   Not,
   BitAnd,
   BitOr,
   BitXor,
   BitNot,
   Shl,
   Shr,
   At,
   Question,
   Colon,
   Assign,
   Dot,
   Comma,
   Semicolon,
   LParen,
   RParen,
   LBracket,
   RBracket,
   LBrace,
   RBrace,
};

struct Token
{
   Tok type = Tok::End;
   std::string text; // identifiers, variables, strings and numbers (numbers in canonical form)
   F64 number = 0;   // Number tokens
   S32 line = 1;
   U32 offset = 0; // byte offset of the token's first character in the source
   U32 length = 0;
};

// The spelling of a token kind for messages ("'+'", "identifier").
const char* tokenName(Tok type);
// Keywords may also serve as field and method names after '.' and inside object blocks.
bool isKeyword(Tok type);

struct ScanResult
{
   std::vector<Token> tokens; // always ends with an End token
   bool ok = true;
   S32 errorLine = 0;
   U32 errorOffset = 0;
};

ScanResult scan(const char* source, U32 length);

} // namespace Script
