// Standard functions: strings, and the unit functions over words (blank, tab, newline),
// fields (tab, newline) and records (newline).
//
// Units are separated by single separator characters, so "a  b" has an empty unit between
// a and b; a separator at the very end does not start a further unit.

#include <cstring>
#include <string>

#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"

namespace {

// A negative index names no unit: reading it gives "" and changing it changes nothing.
constexpr U32 kNoUnit = ~0u;

// The first character of each set is also the one setUnit pads with: a blank for words, a tab for
// fields and a newline for records. Changing the order changes what setWord and its relatives
// write.
const char* const WordSeps = " \t\n";
const char* const FieldSeps = "\t\n";
const char* const RecordSeps = "\n";

// Copies len bytes into a return buffer and terminates them, so begin may point into the middle of
// a longer text. The buffer comes from a ring that is reused, so a result that has to last must be
// copied.
const char* copyOut(const char* begin, size_t len)
{
   char* buf = Con::getReturnBuffer(U32(len + 1));
   std::memcpy(buf, begin, len);
   buf[len] = 0;
   return buf;
}

const char* copyOut(const std::string& s)
{
   return copyOut(s.data(), s.size());
}

// The distance to the next separator or, in the last unit, to the terminator. Callers look at
// s[length] to tell which of the two it is.
size_t unitLength(const char* s, const char* set)
{
   return std::strcspn(s, set);
}

// Counts separators, then adds one if text follows the last of them. "a b" gives 2, "a  b" gives 3
// because of the empty unit between, "a " gives 1 and "" gives 0.
U32 getUnitCount(const char* s, const char* set)
{
   U32 count = 0;
   char last = 0;
   for (; *s; s++) {
      last = *s;
      if (std::strchr(set, last)) {
         count++;
         // Clearing last marks that no unit is open, so a separator that ends the text is not
         // counted twice.
         last = 0;
      }
   }
   if (last)
      count++;
   return count;
}

// The start of unit `index`, or null when there are fewer units.
const char* unitStart(const char* s, U32 index, const char* set)
{
   // Each round steps over one unit and its separator. Reaching the terminator with rounds still
   // to go means the unit is not there. After a closing separator the result can point at the
   // terminator itself, which reads as an empty unit.
   while (index--) {
      const size_t sz = unitLength(s, set);
      if (!s[sz])
         return nullptr;
      s += sz + 1;
   }
   return s;
}

const char* getUnit(const char* s, U32 index, const char* set)
{
   // kNoUnit is filtered out first, as unitStart would take it for a huge index.
   const char* start = index == kNoUnit ? nullptr : unitStart(s, index, set);
   if (!start)
      return "";
   return copyOut(start, unitLength(start, set));
}

// Units first..last (inclusive) with the separators between them.
const char* getUnits(const char* s, U32 first, U32 last, const char* set)
{
   if (first == kNoUnit || last == kNoUnit)
      return "";
   const char* start = unitStart(s, first, set);
   // A first unit past the end and a reversed range both give "".
   if (!start || last < first)
      return "";
   // Walks on from the first unit, keeping the separators as they are. For units 1 to 2 of "a b c
   // d" it starts at b, passes the blank and stops after c, giving "b c". A last index beyond the
   // text just stops at its end.
   const char* end = start;
   for (U32 i = first;; i++) {
      end += unitLength(end, set);
      if (i == last || !*end)
         break;
      end++;
   }
   return copyOut(start, size_t(end - start));
}

// Replaces one unit and keeps the text around it; when the text is too short it is padded until
// the unit exists. Writing "x" as word 4 of "a b" finds the end at i = 1, so pad is 3, and "a b",
// three blanks and "x" make x the unit at index 4.
const char* setUnit(const char* s, U32 index, const char* replace, const char* set)
{
   if (index == kNoUnit)
      return copyOut(s, std::strlen(s));
   std::string out;
   const char* p = s;
   U32 pad = 0;
   for (U32 i = 0; i < index; i++) {
      const size_t sz = unitLength(p, set);
      if (!p[sz]) {
         // Moves to the terminator, so that the whole text is kept and nothing is left over to
         // append after the new unit.
         p += sz;
         pad = index - i;
         break;
      }
      p += sz + 1;
   }
   // Order matters: the text before the unit, the padding, the new text, then what followed the
   // old unit, beginning with its separator.
   out.assign(s, size_t(p - s));
   out.append(pad, set[0]);
   out += replace;
   out += p + unitLength(p, set);
   return copyOut(out);
}

// Takes out a unit with one separator, so the neighbours stay separated once. Removing word 1 of
// "a b c" joins "a " and "c"; removing word 2 leaves "a b " and drops the blank at its end. A unit
// that does not exist leaves the text unchanged.
const char* removeUnit(const char* s, U32 index, const char* set)
{
   const char* start = index == kNoUnit ? nullptr : unitStart(s, index, set);
   if (!start)
      return copyOut(s, std::strlen(s));
   const size_t sz = unitLength(start, set);
   std::string out(s, size_t(start - s));
   if (!start[sz]) {
      // The last unit: drop the separator before it too.
      if (!out.empty())
         out.pop_back();
   } else {
      out += start + sz + 1;
   }
   return copyOut(out);
}

// Maps every negative index to kNoUnit, so "-1" cannot turn into a large unsigned index by
// accident.
U32 argIndex(const char* text)
{
   const S32 v = dAtoi(text);
   return v < 0 ? kNoUnit : U32(v);
}

// The terminator is not in this set, so the loops that skip leading space stop at the end of the
// text by themselves.
bool isTrimSpace(char c)
{
   return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

//------------------------------------------------------------------------------------------
// Strings

ConsoleFunction(strlen, S32, 2, 2, "strlen(string) gives the length in bytes.")
{
   return S32(std::strlen(argv[1]));
}

ConsoleFunction(strstr, S32, 3, 3, "strstr(string, sub) gives the position of sub, or -1.")
{
   const char* p = std::strstr(argv[1], argv[2]);
   // An empty sub is found at position 0, as std::strstr defines it.
   return p ? S32(p - argv[1]) : -1;
}

ConsoleFunction(strpos, S32, 3, 4,
                "strpos(string, sub [, offset]) gives the position of sub at or after offset, or -1.")
{
   const S32 len = S32(std::strlen(argv[1]));
   const S32 offset = argc == 4 ? dAtoi(argv[3]) : 0;
   // An offset equal to the length is allowed and searches the empty rest. The check also keeps
   // the pointer below inside the string.
   if (offset < 0 || offset > len)
      return -1;
   const char* p = std::strstr(argv[1] + offset, argv[2]);
   // The position counts from the start of the string, not from the offset: strpos("abcabc", "b",
   // 2) gives 4.
   return p ? S32(p - argv[1]) : -1;
}

ConsoleFunction(strchr, const char*, 3, 3,
                "strchr(string, char) gives the text from the first char on, or \"\".")
{
   // Just the first byte of the second argument counts. It is tested because std::strchr finds the
   // terminator when asked for a zero character; an empty argument would then match the end of the
   // text. The same holds for strrchr below.
   const char* p = argv[2][0] ? std::strchr(argv[1], argv[2][0]) : nullptr;
   return p ? Con::getReturnString(p) : "";
}

ConsoleFunction(strrchr, const char*, 3, 3,
                "strrchr(string, char) gives the text from the last char on, or \"\".")
{
   const char* p = argv[2][0] ? std::strrchr(argv[1], argv[2][0]) : nullptr;
   return p ? Con::getReturnString(p) : "";
}

ConsoleFunction(getSubStr, const char*, 4, 4, "getSubStr(string, start, count) gives count bytes from start.")
{
   const S32 start = dAtoi(argv[2]);
   const S32 count = dAtoi(argv[3]);
   if (start < 0 || count < 0) {
      Con::errorf("getSubStr(...): error, starting position and desired length must be >= 0: (%d, %d)", start,
                  count);
      return "";
   }
   const S32 len = S32(std::strlen(argv[1]));
   if (start >= len)
      return "";
   // Compares with the bytes that are left, not start + count, which could overflow for a large
   // count. For ("hello", 3, 10) there are 2 left and the result is "lo".
   const S32 n = count < len - start ? count : len - start;
   return copyOut(argv[1] + start, size_t(n));
}

ConsoleFunction(strupr, const char*, 2, 2, "strupr(string) in upper case (A-Z only).")
{
   // The conversion works in place, so it is done on a copy and the caller's argument stays as it
   // is.
   char* buf = Con::getReturnString(argv[1]);
   return dStrupr(buf);
}

ConsoleFunction(strlwr, const char*, 2, 2, "strlwr(string) in lower case (A-Z only).")
{
   char* buf = Con::getReturnString(argv[1]);
   return dStrlwr(buf);
}

ConsoleFunction(strcmp, S32, 3, 3, "strcmp(a, b): <0, 0 or >0, case counts.")
{
   const S32 c = dStrcmp(argv[1], argv[2]);
   // Brings the comparison down to -1, 0 or 1, so scripts do not depend on the size of the
   // difference.
   return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

ConsoleFunction(stricmp, S32, 3, 3, "stricmp(a, b): <0, 0 or >0, ignoring case.")
{
   const S32 c = dStricmp(argv[1], argv[2]);
   return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

ConsoleFunction(strreplace, const char*, 4, 4, "strreplace(string, from, to) replaces every from by to.")
{
   const char* from = argv[2];
   const size_t fromLen = std::strlen(from);
   // An empty from would match at p again and again without moving on, and the loop below would
   // not end.
   if (!fromLen)
      return Con::getReturnString(argv[1]);
   std::string out;
   const char* p = argv[1];
   // The search goes on behind each match in the source, so inserted text is not searched again.
   // Replacing "aa" by "a" in "aaa" matches once, leaves the last a and gives "aa".
   while (const char* hit = std::strstr(p, from)) {
      out.append(p, size_t(hit - p));
      out += argv[3];
      p = hit + fromLen;
   }
   out += p;
   return copyOut(out);
}

ConsoleFunction(trim, const char*, 2, 2,
                "trim(string) without leading and trailing blanks, tabs and newlines.")
{
   const char* s = argv[1];
   while (isTrimSpace(*s))
      s++;
   size_t len = std::strlen(s);
   // Testing len first stops the loop at the front of the text, as a text of nothing but blanks
   // has been cut to length 0 above.
   while (len && isTrimSpace(s[len - 1]))
      len--;
   return copyOut(s, len);
}

ConsoleFunction(ltrim, const char*, 2, 2, "ltrim(string) without leading blanks, tabs and newlines.")
{
   const char* s = argv[1];
   while (isTrimSpace(*s))
      s++;
   // The end is not cut, so the rest is already terminated and can be copied as a string.
   return Con::getReturnString(s);
}

ConsoleFunction(rtrim, const char*, 2, 2, "rtrim(string) without trailing blanks, tabs and newlines.")
{
   size_t len = std::strlen(argv[1]);
   while (len && isTrimSpace(argv[1][len - 1]))
      len--;
   return copyOut(argv[1], len);
}

ConsoleFunction(stripChars, const char*, 3, 3, "stripChars(string, chars) without any of the chars.")
{
   std::string out;
   for (const char* p = argv[1]; *p; p++)
      if (!std::strchr(argv[2], *p))
         out += *p;
   return copyOut(out);
}

//------------------------------------------------------------------------------------------
// Words

ConsoleFunction(getWord, const char*, 3, 3, "getWord(text, index)")
{
   return getUnit(argv[1], argIndex(argv[2]), WordSeps);
}

ConsoleFunction(getWords, const char*, 3, 4, "getWords(text, first [, last]) with the separators between.")
{
   // Without a last index, a number well above usual word counts stands for "to the end"; getUnits
   // stops at the terminator long before reaching it. getFields and getRecords do the same.
   const U32 last = argc == 4 ? argIndex(argv[3]) : 1000000u;
   return getUnits(argv[1], argIndex(argv[2]), last, WordSeps);
}

ConsoleFunction(setWord, const char*, 4, 4, "setWord(text, index, word)")
{
   return setUnit(argv[1], argIndex(argv[2]), argv[3], WordSeps);
}

ConsoleFunction(removeWord, const char*, 3, 3, "removeWord(text, index)")
{
   return removeUnit(argv[1], argIndex(argv[2]), WordSeps);
}

ConsoleFunction(getWordCount, S32, 2, 2, "getWordCount(text)")
{
   return S32(getUnitCount(argv[1], WordSeps));
}

ConsoleFunction(firstWord, const char*, 2, 2, "firstWord(text)")
{
   return getUnit(argv[1], 0, WordSeps);
}

ConsoleFunction(restWords, const char*, 2, 2,
                "restWords(text): everything after the first word and its separator.")
{
   const size_t sz = unitLength(argv[1], WordSeps);
   // One separator is dropped, so "a  b" gives " b" with a leading blank. A single word has no
   // separator and gives "".
   return argv[1][sz] ? Con::getReturnString(argv[1] + sz + 1) : "";
}

//------------------------------------------------------------------------------------------
// Fields and records

ConsoleFunction(getField, const char*, 3, 3, "getField(text, index)")
{
   return getUnit(argv[1], argIndex(argv[2]), FieldSeps);
}

ConsoleFunction(getFields, const char*, 3, 4, "getFields(text, first [, last])")
{
   const U32 last = argc == 4 ? argIndex(argv[3]) : 1000000u;
   return getUnits(argv[1], argIndex(argv[2]), last, FieldSeps);
}

ConsoleFunction(setField, const char*, 4, 4, "setField(text, index, value)")
{
   return setUnit(argv[1], argIndex(argv[2]), argv[3], FieldSeps);
}

ConsoleFunction(removeField, const char*, 3, 3, "removeField(text, index)")
{
   return removeUnit(argv[1], argIndex(argv[2]), FieldSeps);
}

ConsoleFunction(getFieldCount, S32, 2, 2, "getFieldCount(text)")
{
   return S32(getUnitCount(argv[1], FieldSeps));
}

ConsoleFunction(getRecord, const char*, 3, 3, "getRecord(text, index)")
{
   return getUnit(argv[1], argIndex(argv[2]), RecordSeps);
}

ConsoleFunction(getRecords, const char*, 3, 4, "getRecords(text, first [, last])")
{
   const U32 last = argc == 4 ? argIndex(argv[3]) : 1000000u;
   return getUnits(argv[1], argIndex(argv[2]), last, RecordSeps);
}

ConsoleFunction(setRecord, const char*, 4, 4, "setRecord(text, index, value)")
{
   return setUnit(argv[1], argIndex(argv[2]), argv[3], RecordSeps);
}

ConsoleFunction(removeRecord, const char*, 3, 3, "removeRecord(text, index)")
{
   return removeUnit(argv[1], argIndex(argv[2]), RecordSeps);
}

ConsoleFunction(getRecordCount, S32, 2, 2, "getRecordCount(text)")
{
   return S32(getUnitCount(argv[1], RecordSeps));
}

// Skips leading delimiters, takes the token, then skips the delimiters behind it, so repeated ones
// give no empty tokens. With "a,,b" and ",", the variable becomes "a" and the result is "b". At
// the end of the text both are empty.
ConsoleFunction(nextToken, const char*, 4, 4,
                "nextToken(text, tokenVar, delimiters) sets the local %tokenVar to the first token "
                "and gives the rest of the text.")
{
   const char* s = argv[1];
   const char* delims = argv[3];
   // *s is tested first because strchr also finds the terminator, and the loop would run past the
   // end.
   while (*s && std::strchr(delims, *s))
      s++;
   const size_t len = std::strcspn(s, delims);
   // The token is not terminated where it stands in the text, so it needs a copy of its own.
   const std::string token(s, len);
   const char* rest = s + len;
   while (*rest && std::strchr(delims, *rest))
      rest++;
   // The rest is copied before the variable is set, because a script usually passes that same
   // variable's text as the first argument, and setting it could change the storage that rest
   // points into.
   const char* result = copyOut(rest, std::strlen(rest));
   Con::setLocalVariable(argv[2], token.c_str());
   return result;
}
