/*
 * Turns script source into a token list in one forward pass. scan() builds a Scanner whose run()
 * alternates between skipping blanks and comments and reading one token, until the text ends or
 * something cannot be read. A shared cursor and line counter move through the helpers, and a
 * provisional error mark is set where a construct opens and cleared once it closes. Success and
 * failure both finish the list with an End token, so a reader can stop on that alone. The keyword
 * and operator tables drive recognition and also supply the spellings used in messages.
 */
#include "engine/console/scanner.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/stringFunctions.h"

namespace Script {

namespace {

struct Keyword
{
   const char* text;
   Tok type;
};

// Exact spelling, as the engine's family of languages has it.
const Keyword kKeywords[] = {
   {"function", Tok::KwFunction},
   {"return", Tok::KwReturn},
   {"if", Tok::KwIf},
   {"else", Tok::KwElse},
   {"while", Tok::KwWhile},
   {"for", Tok::KwFor},
   {"do", Tok::KwDo},
   {"break", Tok::KwBreak},
   {"continue", Tok::KwContinue},
   {"switch", Tok::KwSwitch},
   {"case", Tok::KwCase},
   {"or", Tok::KwOr},
   {"default", Tok::KwDefault},
   {"new", Tok::KwNew},
   {"datablock", Tok::KwDatablock},
   {"package", Tok::KwPackage},
   {"true", Tok::KwTrue},
   {"false", Tok::KwFalse},
   {"SPC", Tok::KwSpc},
   {"TAB", Tok::KwTab},
   {"NL", Tok::KwNl},
};

// Punctuation is found by comparing the source with each entry in turn, so the order of the table
// decides the result. With "<" ahead of "<<=", the text "<<=" would come out as three tokens.
struct Operator
{
   const char* text;
   Tok type;
};

// Longest spellings first so that the first match is the longest one.
const Operator kOperators[] = {
   {"!$=", Tok::StrNotEqual},
   {"<<=", Tok::ShlAssign},
   {">>=", Tok::ShrAssign},
   {"++", Tok::PlusPlus},
   {"--", Tok::MinusMinus},
   {"+=", Tok::PlusAssign},
   {"-=", Tok::MinusAssign},
   {"*=", Tok::StarAssign},
   {"/=", Tok::SlashAssign},
   {"%=", Tok::PercentAssign},
   {"&=", Tok::AndAssign},
   {"|=", Tok::OrAssign},
   {"^=", Tok::XorAssign},
   {"==", Tok::Equal},
   {"!=", Tok::NotEqual},
   {"<=", Tok::LessEqual},
   {">=", Tok::GreaterEqual},
   {"$=", Tok::StrEqual},
   {"&&", Tok::AndAnd},
   {"||", Tok::OrOr},
   {"<<", Tok::Shl},
   {">>", Tok::Shr},
   {"+", Tok::Plus},
   {"-", Tok::Minus},
   {"*", Tok::Star},
   {"/", Tok::Slash},
   {"%", Tok::Percent},
   {"<", Tok::Less},
   {">", Tok::Greater},
   {"!", Tok::Not},
   {"&", Tok::BitAnd},
   {"|", Tok::BitOr},
   {"^", Tok::BitXor},
   {"~", Tok::BitNot},
   {"@", Tok::At},
   {"?", Tok::Question},
   {":", Tok::Colon},
   {"=", Tok::Assign},
   {".", Tok::Dot},
   {",", Tok::Comma},
   {";", Tok::Semicolon},
   {"(", Tok::LParen},
   {")", Tok::RParen},
   {"[", Tok::LBracket},
   {"]", Tok::RBracket},
   {"{", Tok::LBrace},
   {"}", Tok::RBrace},
};

bool isNameStart(char c)
{
   return dIsalpha(c) || c == '_';
}
bool isNameChar(char c)
{
   return dIsalnum(c) || c == '_';
}

// Returns the value 0..15, or -1 for any other character. The '\0' that peek() gives past the end
// is also -1, so digit runs stop there by themselves.
S32 hexDigit(char c)
{
   if (c >= '0' && c <= '9')
      return c - '0';
   if (c >= 'a' && c <= 'f')
      return c - 'a' + 10;
   if (c >= 'A' && c <= 'F')
      return c - 'A' + 10;
   return -1;
}

// Colour codes \c0..\c9 become the bytes the text renderer reads as colour switches; the
// codes skip tab, newline and carriage return. \cr, \cp and \co reset, push and pop.
const U8 kColourBytes[10] = {0x1, 0x2, 0x3, 0x4, 0x5, 0x6, 0x7, 0xB, 0xC, 0xE};

class Scanner
{
public:
   Scanner(const char* source, U32 length) : mSrc(source), mLen(length) {}

   // Line and offset are stored before next() moves the cursor, so a token is located by its first
   // character.
   ScanResult run()
   {
      ScanResult result;
      while (true) {
         if (!skipSpaceAndComments()) {
            fail(result);
            break;
         }
         if (mPos >= mLen) {
            Token end;
            end.type = Tok::End;
            end.line = mLine;
            // The closing token sits at the source length with length 0, which lets an error at
            // the end still point to a valid offset.
            end.offset = mLen;
            result.tokens.push_back(end);
            break;
         }
         Token tok;
         tok.line = mLine;
         tok.offset = mPos;
         if (!next(tok)) {
            fail(result);
            break;
         }
         // The length covers the source spelling, not the stored text: %foo has length 4 but the
         // text "foo", and a quoted string counts its quotes and escapes.
         tok.length = mPos - tok.offset;
         result.tokens.push_back(std::move(tok));
      }
      return result;
   }

private:
   // Answers '\0' past the end, so callers may look ahead without a bounds check and the source
   // needs no terminator.
   char peek(U32 ahead = 0) const { return mPos + ahead < mLen ? mSrc[mPos + ahead] : '\0'; }

   // Tokens read before the failure stay in the result. The marked line is preferred to the
   // current one, because an unclosed comment may have moved the line counter far past its start.
   void fail(ScanResult& result)
   {
      result.ok = false;
      result.errorLine = mErrorLine ? mErrorLine : mLine;
      result.errorOffset = mErrorOffset;
      Token end;
      end.type = Tok::End;
      end.line = mLine;
      end.offset = mLen;
      result.tokens.push_back(end);
   }

   void markError()
   {
      mErrorLine = mLine;
      mErrorOffset = mPos;
   }

   bool skipSpaceAndComments()
   {
      while (mPos < mLen) {
         const char c = mSrc[mPos];
         // Newlines are tested before the general blank test so that each one is counted.
         if (c == '\n') {
            ++mLine;
            ++mPos;
         } else if (dIsspace(c)) {
            ++mPos;
         } else if (c == '/' && peek(1) == '/') {
            // The newline itself is left for the outer loop, which counts it.
            while (mPos < mLen && mSrc[mPos] != '\n')
               ++mPos;
         } else if (c == '/' && peek(1) == '*') {
            // Marked at the opening, so a comment that never ends is reported where it begins
            // rather than at the end of the file.
            markError();
            mPos += 2;
            while (mPos < mLen && !(mSrc[mPos] == '*' && peek(1) == '/')) {
               if (mSrc[mPos] == '\n')
                  ++mLine;
               ++mPos;
            }
            if (mPos >= mLen)
               return false; // the comment never ends
            mPos += 2;
            mErrorLine = 0;
         } else {
            break;
         }
      }
      return true;
   }

   // A name with "::" joints: Foo::bar, Name::part::sub. A trailing "::" is not taken.
   void readName(std::string& out)
   {
      const U32 start = mPos;
      while (true) {
         while (mPos < mLen && isNameChar(mSrc[mPos]))
            ++mPos;
         // The joint is taken only when a name character follows it. "Foo::bar" is one name, while
         // "Foo::" gives the name Foo and leaves two colons for the operator table.
         if (peek() == ':' && peek(1) == ':' && isNameChar(peek(2)))
            mPos += 2;
         else
            break;
      }
      out.assign(mSrc + start, mPos - start);
   }

   // Expects the cursor on a character that is neither blank nor the start of a comment. The order
   // of the tests matters: variables and numbers are tried before operators, since '%' and '.' are
   // also operators.
   bool next(Token& tok)
   {
      const char c = mSrc[mPos];
      if (isNameStart(c)) {
         readName(tok.text);
         tok.type = Tok::Ident;
         // "switch$" is one token only if no name follows the '$'. In "switch$x" the keyword ends
         // before the '$' and $x is then read as a global.
         if (tok.text == "switch" && peek() == '$' && !isNameStart(peek(1))) {
            ++mPos;
            tok.type = Tok::KwSwitchStr;
            return true;
         }
         // A keyword changes only the type. Its text stays, so it can still be used as a plain
         // name.
         for (const Keyword& k : kKeywords) {
            if (tok.text == k.text) {
               tok.type = k.type;
               break;
            }
         }
         return true;
      }
      // Without a name after it, '%' goes on to the operator table: "%b" is a local variable, but
      // in "5 %3" the sign is an operator. In the same way "$=" is not mistaken for a global.
      if ((c == '%' || c == '$') && isNameStart(peek(1))) {
         ++mPos;
         readName(tok.text);
         tok.type = c == '%' ? Tok::Local : Tok::Global;
         return true;
      }
      if (dIsdigit(c) || (c == '.' && dIsdigit(peek(1))))
         return readNumber(tok);
      if (c == '"' || c == '\'')
         return readString(tok, c);
      for (const Operator& op : kOperators) {
         const U32 n = U32(std::strlen(op.text));
         // The length test comes first so that the comparison does not read past the end of the
         // source.
         if (mPos + n <= mLen && std::memcmp(mSrc + mPos, op.text, n) == 0) {
            tok.type = op.type;
            mPos += n;
            return true;
         }
      }
      markError();
      return false;
   }

   bool readNumber(Token& tok)
   {
      const U32 start = mPos;
      tok.type = Tok::Number;
      // At least one hex digit is required after the prefix. A bare "0x" is read as 0 and then
      // rejected because a letter touches it.
      if (mSrc[mPos] == '0' && (peek(1) == 'x' || peek(1) == 'X') && hexDigit(peek(2)) >= 0) {
         mPos += 2;
         U64 value = 0;
         while (mPos < mLen && hexDigit(mSrc[mPos]) >= 0) {
            // Past this limit further digits are consumed but no longer added, so the 64-bit value
            // cannot wrap.
            if (value <= 0xFFFFFFFFFFFFull)
               value = value * 16 + U64(hexDigit(mSrc[mPos]));
            ++mPos;
         }
         tok.number = F64(value);
      } else {
         while (mPos < mLen && dIsdigit(mSrc[mPos]))
            ++mPos;
         // "4099.getName()" is an id and a method call: a fraction needs a digit after '.'.
         if (peek() == '.' && dIsdigit(peek(1))) {
            ++mPos;
            while (mPos < mLen && dIsdigit(mSrc[mPos]))
               ++mPos;
         }
         // The exponent is taken only with a digit behind it, after an optional sign. "1e5" gives
         // 100000; in "2e" the 'e' is left over and fails the check below.
         if (peek() == 'e' || peek() == 'E') {
            U32 ahead = 1;
            if (peek(1) == '+' || peek(1) == '-')
               ahead = 2;
            if (dIsdigit(peek(ahead))) {
               mPos += ahead;
               while (mPos < mLen && dIsdigit(mSrc[mPos]))
                  ++mPos;
            }
         }
         // strtod needs a terminated string, and the copy also limits it to the characters
         // accepted above.
         const std::string spelled(mSrc + start, mPos - start);
         tok.number = std::strtod(spelled.c_str(), nullptr);
      }
      // Keeps the spelling from the source: "0x10" has the number 16 and the text "0x10".
      tok.text.assign(mSrc + start, mPos - start);
      if (mPos < mLen && isNameStart(mSrc[mPos])) {
         markError(); // "12abc" is no number and no name
         return false;
      }
      return true;
   }

   // Accepts either quote; the other kind may appear inside unescaped. The text may not run over a
   // line end, and failures inside it are reported at the opening quote.
   bool readString(Token& tok, char quote)
   {
      tok.type = Tok::String;
      markError();
      ++mPos;
      std::string& out = tok.text;
      while (true) {
         if (mPos >= mLen || mSrc[mPos] == '\n')
            return false; // unterminated
         const char c = mSrc[mPos];
         if (c == quote) {
            ++mPos;
            break;
         }
         if (c != '\\') {
            out += c;
            ++mPos;
            continue;
         }
         const char e = peek(1);
         // Steps over the backslash and its letter together, so the cases below find their
         // operands at peek(). If the source ends right after the backslash, e is '\0' and the
         // string is rejected.
         mPos += 2;
         switch (e) {
         case 'n': out += '\n'; break;
         case 't': out += '\t'; break;
         case 'r': out += '\r'; break;
         case '"': out += '"'; break;
         case '\'': out += '\''; break;
         case '\\': out += '\\'; break;
         case 'x': {
            // Exactly two hex digits are needed: \x41 gives 4 * 16 + 1 = 65, the letter A. A bad
            // first digit also makes lo negative, so one test covers both.
            const S32 hi = hexDigit(peek());
            const S32 lo = hi >= 0 ? hexDigit(peek(1)) : -1;
            if (lo < 0)
               return false;
            mPos += 2;
            const char byte = char(hi * 16 + lo);
            if (byte)
               out += byte; // a NUL would cut the text short wherever it goes
            break;
         }
         case 'c': {
            const char k = peek();
            ++mPos;
            // The digit is an index into the table, so \c7 yields the byte 0xB and does not
            // collide with tab or newline.
            if (k >= '0' && k <= '9')
               out += char(kColourBytes[k - '0']);
            else if (k == 'r')
               out += char(0xF);
            else if (k == 'p')
               out += char(0x10);
            else if (k == 'o')
               out += char(0x11);
            else
               return false;
            break;
         }
         case '\0':
         case '\n': return false;
         default:
            out += e; // an unknown escape keeps its character
            break;
         }
      }
      // The string is closed, so the mark from the opening quote must not be taken for a later
      // error.
      mErrorLine = 0;
      return true;
   }

   const char* mSrc;
   U32 mLen;
   U32 mPos = 0;
   S32 mLine = 1;
   // 0 means that nothing is marked, which works because lines count from 1.
   S32 mErrorLine = 0;
   U32 mErrorOffset = 0;
};

} // namespace

// The switch names the kinds that have no table entry, including switch$, which next() recognises
// by itself. The pointers refer to string literals and need no freeing.
const char* tokenName(Tok type)
{
   switch (type) {
   case Tok::End: return "end of file";
   case Tok::Ident: return "identifier";
   case Tok::Local: return "local variable";
   case Tok::Global: return "global variable";
   case Tok::Number: return "number";
   case Tok::String: return "string";
   case Tok::KwSwitchStr: return "switch$";
   default: break;
   }
   for (const Keyword& k : kKeywords)
      if (k.type == type)
         return k.text;
   for (const Operator& op : kOperators)
      if (op.type == type)
         return op.text;
   return "?";
}

// Relies on the order of the Tok enum: a new keyword has to be placed between KwFunction and KwNl
// to be seen here.
bool isKeyword(Tok type)
{
   return type >= Tok::KwFunction && type <= Tok::KwNl;
}

// Each call has its own Scanner, and the tokens own their text, so the source need only live until
// the return.
ScanResult scan(const char* source, U32 length)
{
   return Scanner(source, length).run();
}

} // namespace Script
