/*
 * Turns the registry's text into keys and values and back. parseContents goes line by line, hands
 * headers to parseSection and other lines to parseValue, and adds each value to the key read last,
 * so the order of lines matters. A single unreadable line rejects the whole text. formatContents
 * writes the same grammar, and escape and unescape both rely on needsEscape, so writer and reader
 * agree on which bytes may stand raw.
 */
#include "engine/platform/registryFormat.h"

#include <cstring>

namespace Platform::Registry {

namespace {

// Indexed by Root when writing and cast back to Root when reading, so the order must match the
// enum.
const char* const kRootNames[] = {"HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"};
const char kHexDigits[] = "0123456789ABCDEF";

bool needsEscape(char c)
{
   const U8 byte = U8(c);
   // Escaping '[', ';' and '#' keeps a value name from making its line look like a header or a
   // comment.
   return byte < 0x20 || byte >= 0x7F || std::strchr("%=[];#", c) != nullptr;
}

std::string escape(std::string_view text)
{
   std::string out;
   out.reserve(text.size());
   for (const char c : text) {
      if (needsEscape(c)) {
         out += '%';
         // High digit first: '=' is 0x3D and becomes "%3D".
         out += kHexDigits[U8(c) >> 4];
         out += kHexDigits[U8(c) & 0xF];
      } else {
         out += c;
      }
   }
   return out;
}

int hexValue(char c)
{
   if (c >= '0' && c <= '9')
      return c - '0';
   if (c >= 'A' && c <= 'F')
      return c - 'A' + 10;
   // escape writes capitals, but lower-case digits are accepted too.
   if (c >= 'a' && c <= 'f')
      return c - 'a' + 10;
   return -1;
}

// False for a bad escape, a raw byte that should have been escaped, or an escaped NUL.
bool unescape(std::string_view text, std::string& out)
{
   out.clear();
   for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c != '%') {
         if (needsEscape(c))
            return false;
         out += c;
         continue;
      }
      // Both digits must be present: a text ending in "%4" is rejected.
      if (i + 2 >= text.size())
         return false;
      const int high = hexValue(text[i + 1]);
      const int low = hexValue(text[i + 2]);
      if (high < 0 || low < 0 || (high == 0 && low == 0))
         return false;
      out += char(high * 16 + low);
      i += 2;
   }
   return true;
}

bool parseDword(std::string_view text, U32& out)
{
   // Ten digits are enough for the largest U32 and cannot overflow the U64 sum, so the range can
   // be tested after the loop: 4294967295 passes, 4294967296 does not.
   if (text.empty() || text.size() > 10)
      return false;
   U64 value = 0;
   for (const char c : text) {
      if (c < '0' || c > '9')
         return false;
      value = value * 10 + U64(c - '0');
   }
   if (value > U32_MAX)
      return false;
   out = U32(value);
   return true;
}

bool parseSection(std::string_view inner, Key& key)
{
   const std::vector<std::string> parts = splitKeyPath(inner);
   // splitKeyPath drops empty parts; a damaged header must not pass for a shorter one.
   size_t separators = 0;
   for (const char c : inner)
      separators += c == '\\';
   // With a doubled separator between the root and "A" there are two separators but only two
   // parts, so the header is refused. A root name alone is accepted and leaves the path empty.
   if (parts.empty() || parts.size() != separators + 1)
      return false;
   bool knownRoot = false;
   for (size_t r = 0; r < HW_ARRAY_SIZE(kRootNames); ++r) {
      if (parts.front() == kRootNames[r]) {
         key.root = Root(r);
         knownRoot = true;
      }
   }
   if (!knownRoot)
      return false;
   key.path.clear();
   for (size_t i = 1; i < parts.size(); ++i) {
      std::string component;
      if (!unescape(parts[i], component))
         return false;
      key.path.push_back(std::move(component));
   }
   return true;
}

bool parseValue(std::string_view line, Value& value)
{
   // The first '=' ends the name, since one inside a name is written as "%3D".
   const size_t equals = line.find('=');
   // After the name come at least '=', a type letter and ':'. "a=s:" just fits and holds an empty
   // string.
   if (equals == std::string_view::npos || line.size() < equals + 3 || line[equals + 2] != ':')
      return false;
   if (!unescape(line.substr(0, equals), value.name))
      return false;
   const char type = line[equals + 1];
   const std::string_view data = line.substr(equals + 3);
   if (type == 's') {
      value.isDword = false;
      return unescape(data, value.text);
   }
   if (type == 'd') {
      value.isDword = true;
      return parseDword(data, value.dword);
   }
   return false;
}

} // namespace

std::vector<std::string> splitKeyPath(std::string_view keyPath)
{
   std::vector<std::string> parts;
   size_t start = 0;
   while (start <= keyPath.size()) {
      size_t end = keyPath.find('\\', start);
      if (end == std::string_view::npos)
         end = keyPath.size();
      if (end > start)
         parts.emplace_back(keyPath.substr(start, end - start));
      // At the end of the path this becomes size + 1, which ends the loop.
      start = end + 1;
   }
   return parts;
}

bool parseContents(std::string_view text, Contents& out)
{
   out.keys.clear();
   size_t start = 0;
   while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string_view::npos)
         end = text.size();
      std::string_view line = text.substr(start, end - start);
      start = end + 1;
      // Accepts CRLF line ends. No data is lost, as a carriage return inside a value is written as
      // "%0D".
      if (!line.empty() && line.back() == '\r')
         line.remove_suffix(1);
      // Comments are not kept in Contents, so they are gone once the contents are written again.
      if (line.empty() || line.front() == ';' || line.front() == '#')
         continue;
      // Stays false for a value line before the first header, which has no key to belong to.
      bool good = false;
      if (line.front() == '[') {
         Key key;
         good = line.size() >= 2 && line.back() == ']' && parseSection(line.substr(1, line.size() - 2), key);
         // A repeated header adds a second Key with the same path; nothing is merged here.
         if (good)
            out.keys.push_back(std::move(key));
      } else if (!out.keys.empty()) {
         Value value;
         good = parseValue(line, value);
         if (good)
            out.keys.back().values.push_back(std::move(value));
      }
      if (!good) {
         // Drops the keys already read, so the caller never sees half a file.
         out.keys.clear();
         return false;
      }
   }
   return true;
}

std::string formatContents(const Contents& contents)
{
   // The leading ';' makes parseContents skip this line.
   std::string out = "; Harnwick settings store\n";
   for (const Key& key : contents.keys) {
      out += '[';
      out += kRootNames[key.root];
      for (const std::string& component : key.path) {
         out += '\\';
         out += escape(component);
      }
      out += "]\n";
      for (const Value& value : key.values) {
         out += escape(value.name);
         if (value.isDword) {
            out += "=d:";
            out += std::to_string(value.dword);
         } else {
            out += "=s:";
            out += escape(value.text);
         }
         out += '\n';
      }
   }
   return out;
}

} // namespace Platform::Registry
