// Writing objects back as script text (missions, obj.save).

#include <cstring>
#include <string>

#include "engine/console/console.h"
#include "engine/console/consoleTypes.h"
#include "engine/core/memStream.h"
#include "engine/core/stringFunctions.h"
#include "engine/platform/platformFiles.h"
#include "engine/sim/simBase.h"
#include "engine/sim/simFieldDictionary.h"

namespace {

const U32 IndentWidth = 3;

void writeText(Stream& stream, const char* text)
{
   stream.write(U32(std::strlen(text)), text);
}

void writeIndent(Stream& stream, U32 tabStop)
{
   static const char spaces[] = "                                                                ";
   U32 count = tabStop * IndentWidth;
   // Deep indents go out in pieces no longer than the blank string; the minus one leaves out its
   // terminating null. A tabStop of 2 writes 6 spaces in one pass, and 0 writes nothing.
   while (count) {
      const U32 n = count < sizeof(spaces) - 1 ? count : U32(sizeof(spaces) - 1);
      stream.write(n, spaces);
      count -= n;
   }
}

// The text as a quoted-string body the language reads back.
std::string escapeText(const char* text)
{
   std::string out;
   // Read as unsigned, so bytes from 128 up, as in UTF-8 text, are copied unchanged; as negative
   // chars they would fall into the hex branch. A carriage return, byte 13, becomes \x0d.
   for (const unsigned char* p = (const unsigned char*)text; *p; p++) {
      switch (*p) {
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      default:
         if (*p < 32) {
            char hex[8];
            dSprintf(hex, sizeof(hex), "\\x%02x", *p);
            out += hex;
         } else {
            out += char(*p);
         }
      }
   }
   return out;
}

void writeAssignment(Stream& stream, U32 tabStop, const char* name, const char* index, const char* value)
{
   // Just the value is escaped; the name and index go out as they are. Name pos, index 2 and value
   // a"b give pos[2] = "a\"b"; after the indent, and a null value is written as an empty string.
   std::string line;
   line += name;
   if (index) {
      line += '[';
      line += index;
      line += ']';
   }
   line += " = \"";
   line += escapeText(value ? value : "");
   line += "\";\r\n";
   writeIndent(stream, tabStop);
   writeText(stream, line.c_str());
}

bool writeHeader(SimObject* obj, Stream& stream, U32 tabStop, U32 flags)
{
   // Both tests come before any output, so on false the caller must skip the fields and the footer
   // too. A group refused here writes none of its children.
   if ((flags & SimObject::SelectedOnly) && !obj->isSelected())
      return false;
   if (!(flags & SimObject::NoFilter) && obj->usesWriteFilter()) {
      Sim::WriteFilter filter = Sim::getWriteFilter();
      if (filter && !filter(obj, flags))
         return false;
   }
   std::string line = obj->isDataBlock() ? "datablock " : "new ";
   line += obj->getClassName();
   line += '(';
   line += obj->getName() ? obj->getName() : "";
   line += ") {\r\n";
   writeIndent(stream, tabStop);
   writeText(stream, line.c_str());
   return true;
}

void writeFooter(Stream& stream, U32 tabStop)
{
   writeIndent(stream, tabStop);
   writeText(stream, "};\r\n");
}

} // namespace

void SimObject::writeFields(Stream& stream, U32 tabStop)
{
   for (const Field& f : getFieldList()) {
      if (f.isGroupMarker())
         continue;
      for (S32 i = 0; i < f.elementCount; i++) {
         // 16 bytes hold any 32-bit number with its sign and terminating null. A field with one
         // element is written without an index.
         char index[16];
         dSprintf(index, sizeof(index), "%d", i);
         const char* value = getDataField(f.pFieldname, f.elementCount > 1 ? index : nullptr);
         writeAssignment(stream, tabStop, f.pFieldname, f.elementCount > 1 ? index : nullptr, value);
      }
   }
   if (mFieldDictionary) {
      Vector<const SimFieldDictionary::Entry*> entries;
      mFieldDictionary->getSortedEntries(entries);
      // No index is passed, because a dynamic slot's name already contains it: item with index 3
      // was stored as item3 and is written under that name.
      for (const SimFieldDictionary::Entry* e : entries)
         writeAssignment(stream, tabStop, e->slotName, nullptr, e->text());
   }
}

void SimObject::write(Stream& stream, U32 tabStop, U32 flags)
{
   if (!writeHeader(this, stream, tabStop, flags))
      return;
   writeFields(stream, tabStop + 1);
   writeFooter(stream, tabStop);
}

void SimSet::write(Stream& stream, U32 tabStop, U32 flags)
{
   // A set does not own its members; only groups write children.
   SimObject::write(stream, tabStop, flags);
}

void SimGroup::write(Stream& stream, U32 tabStop, U32 flags)
{
   if (!writeHeader(this, stream, tabStop, flags))
      return;
   writeFields(stream, tabStop + 1);
   // Children go inside the group's braces, after its fields, one indent deeper. Each gets the
   // same flags and so passes its own selection and filter tests; entries that read null are
   // skipped.
   for (const auto& child : snapshot())
      if (child)
         child->write(stream, tabStop + 1, flags);
   writeFooter(stream, tabStop);
}

bool SimObject::save(const char* fileName, bool onlySelected)
{
   if (!fileName || !*fileName)
      return false;
   // Written whole in memory first: the file on disk is replaced only by a complete one.
   MemStream stream;
   writeText(stream, "//--- OBJECT WRITE BEGIN ---\r\n");
   // The call is virtual, so saving a group writes its children as well. If the root itself is
   // refused by writeHeader, the file holds just the two marker lines and the result is still
   // true.
   write(stream, 0, onlySelected ? U32(SelectedOnly) : 0u);
   writeText(stream, "//--- OBJECT WRITE END ---\r\n");
   // The stream is tested first, so a failed write in memory skips replaceFile and leaves the old
   // file as it was.
   if (!stream.isOk() || !Platform::replaceFile(fileName, stream.getBuffer(), stream.getStreamSize())) {
      Con::errorf("%s: cannot write \"%s\".", getClassName(), fileName);
      return false;
   }
   return true;
}
