/*
 * Registers the console types of the engine and converts their values between C++ storage and
 * script text. Static objects made by the type macros enter themselves in one shared registry
 * during start-up, and a type's position there is its id. Reading goes through a type's getData,
 * which formats the value at dptr as text; writing goes through setData, which parses the
 * arguments into that storage. List setters and fixed-size numeric setters share one path: the
 * arguments are joined, split into tokens and converted, and the fixed-size ones check the count
 * before they store anything. Object references are written as a name or id and looked up again
 * through Sim.
 */
#include "engine/console/consoleTypes.h"

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/console/console.h"
#include "engine/core/mathTypes.h"
#include "engine/core/stringFunctions.h"
#include "engine/core/tVector.h"
#include "engine/sim/simBase.h"

namespace {
std::vector<ConsoleBaseType*>& typeRegistry()
{
   // A function-local static is built on first use, so a type registering from another source
   // file's static initialiser finds a working list. A namespace-scope vector might not be
   // constructed yet at that point.
   static std::vector<ConsoleBaseType*> list;
   return list;
}

bool isListSeparator(char c)
{
   // Parentheses are not separators: "{1, 2}" splits into "1" and "2", but "(1,2)" splits into
   // "(1" and "2)". Point lists therefore have a parser of their own.
   return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',' || c == '{' || c == '}';
}

// Splits a list text at blanks, tabs, newlines and commas; braces are ignored.
template <typename Fn> void forEachListToken(const char* text, Fn fn)
{
   char token[256];
   while (*text) {
      while (*text && isListSeparator(*text))
         text++;
      U32 len = 0;
      while (text[len] && !isListSeparator(text[len]))
         len++;
      // Only separators were left, so there is no last, empty token.
      if (!len)
         break;
      // A token over 255 characters is cut to fit, yet the text below advances by the full length,
      // so the cut-off tail is not taken for another token.
      const U32 n = len < sizeof(token) - 1 ? len : U32(sizeof(token) - 1);
      std::memcpy(token, text, n);
      token[n] = 0;
      fn(token);
      text += len;
   }
}

// The arguments as one text: several arguments are joined with blanks.
const char* joinedArgs(S32 argc, const char** argv, std::string& storage)
{
   // A single argument is returned as it is, without a copy. Otherwise the result points into
   // storage, so the caller must keep both argv and storage alive while it uses the text.
   if (argc == 1)
      return argv[0] ? argv[0] : "";
   storage.clear();
   for (S32 i = 0; i < argc; i++) {
      if (i)
         storage += ' ';
      // A null argument adds nothing but keeps its blank: "1", null, "3" become "1  3" with two
      // blanks.
      storage += argv[i] ? argv[i] : "";
   }
   return storage.c_str();
}

// Prefers the name to the id; null reads as empty text.
const char* objectText(SimObject* obj)
{
   if (!obj)
      return "";
   if (obj->getName())
      return obj->getName();
   return Con::getIntString(S32(obj->getId()));
}
} // namespace

// The id is the list's size before the push, so the first type gets 0. Registration order across
// source files is not fixed by C++, so ids must not be saved or assumed. The registry keeps the
// raw pointer and has no removal, so an instance has to live as long as lookups can happen.
ConsoleBaseType::ConsoleBaseType(S32 size, S32* idPtr, const char* typeName, const char* className)
   : mTypeSize(size), mTypeName(typeName), mClassName(className)
{
   auto& list = typeRegistry();
   mTypeID = S32(list.size());
   list.push_back(this);
   *idPtr = mTypeID;
}

ConsoleBaseType* ConsoleBaseType::getType(S32 typeID)
{
   auto& list = typeRegistry();
   // The sign is tested before the cast to unsigned; an id still at its initial -1 gives null.
   return (typeID >= 0 && U32(typeID) < list.size()) ? list[typeID] : nullptr;
}

ConsoleBaseType* ConsoleBaseType::getTypeByName(const char* typeName)
{
   if (!typeName)
      return nullptr;
   // Case is ignored, and when two types share a name the one registered first is found.
   for (ConsoleBaseType* t : typeRegistry())
      if (!dStricmp(t->mTypeName, typeName))
         return t;
   return nullptr;
}

ConsoleBaseType* ConsoleBaseType::getTypeByClassName(const char* className)
{
   if (!className)
      return nullptr;
   // Types registered without a class name are skipped, so null never reaches the comparison.
   for (ConsoleBaseType* t : typeRegistry())
      if (t->mClassName && !dStricmp(t->mClassName, className))
         return t;
   return nullptr;
}

S32 ConsoleBaseType::getTypeCount()
{
   return S32(typeRegistry().size());
}

//------------------------------------------------------------------------------------------
// Numbers

ConsoleType(TypeS32, sizeof(S32), "int") ConsoleGetType(TypeS32)
{
   return Con::getIntString(*(S32*)dptr);
}
ConsoleSetType(TypeS32)
{
   // With any other argument count the stored value stays as it was; the float, bool and S64
   // setters keep the same rule.
   if (argc == 1)
      *(S32*)dptr = dAtoi(argv[0]);
   else
      Con::errorf("(TypeS32) Cannot set multiple args to a single S32.");
}

ConsoleType(TypeF32, sizeof(F32), "float") ConsoleGetType(TypeF32)
{
   return Con::getFloatString(*(F32*)dptr);
}
ConsoleSetType(TypeF32)
{
   if (argc == 1)
      *(F32*)dptr = dAtof(argv[0]);
   else
      Con::errorf("(TypeF32) Cannot set multiple args to a single F32.");
}

ConsoleType(TypeBool, sizeof(bool), "bool") ConsoleGetType(TypeBool)
{
   return *(bool*)dptr ? "1" : "0";
}
ConsoleSetType(TypeBool)
{
   if (argc == 1)
      *(bool*)dptr = dAtob(argv[0]);
   else
      Con::errorf("(TypeBool) Cannot set multiple args to a single bool.");
}

// Read as a 32-bit value and sign-extended; reads back the low 32 bits.
ConsoleType(TypeS64, sizeof(S64), "S64") ConsoleGetType(TypeS64)
{
   char* buf = Con::getReturnBuffer(256);
   // The mask and casts keep the low half as a signed number: -1 reads "-1", while 5000000000
   // reads "705032704".
   dSprintf(buf, 256, "%d", (S32)(U32)(*(S64*)dptr & 0xFFFFFFFF));
   return buf;
}
ConsoleSetType(TypeS64)
{
   if (argc == 1)
      *(S64*)dptr = (S64)dAtoi(argv[0]);
   else
      Con::printf("(TypeS64) Cannot set multiple args to a single S32.");
}

ConsoleType(TypeS32Vector, sizeof(Vector<S32>), "intList") ConsoleGetType(TypeS32Vector)
{
   const Vector<S32>& vec = *(Vector<S32>*)dptr;
   // Twelve characters cover a blank and the longest S32, "-2147483648" with 11. The extra 16
   // leave room for the terminator, also when the list is empty.
   char* buf = Con::getReturnBuffer(vec.size() * 12 + 16);
   U32 len = 0;
   for (U32 i = 0; i < vec.size(); i++)
      len += dSprintf(buf + len, 13, i ? " %d" : "%d", vec[i]);
   buf[len] = 0;
   return buf;
}
ConsoleSetType(TypeS32Vector)
{
   Vector<S32>& vec = *(Vector<S32>*)dptr;
   // A set replaces the list instead of adding to it, so blank text leaves it empty.
   vec.clear();
   std::string joined;
   forEachListToken(joinedArgs(argc, argv, joined), [&](const char* t) { vec.push_back(dAtoi(t)); });
}

ConsoleType(TypeF32Vector, sizeof(Vector<F32>), "floatList") ConsoleGetType(TypeF32Vector)
{
   const Vector<F32>& vec = *(Vector<F32>*)dptr;
   char* buf = Con::getReturnBuffer(vec.size() * 24 + 16);
   U32 len = 0;
   for (U32 i = 0; i < vec.size(); i++)
      len += dSprintf(buf + len, 25, i ? " %g" : "%g", vec[i]);
   buf[len] = 0;
   return buf;
}
ConsoleSetType(TypeF32Vector)
{
   Vector<F32>& vec = *(Vector<F32>*)dptr;
   vec.clear();
   std::string joined;
   forEachListToken(joinedArgs(argc, argv, joined), [&](const char* t) { vec.push_back(dAtof(t)); });
}

//------------------------------------------------------------------------------------------
// Text

ConsoleType(TypeString, sizeof(StringTableEntry), "string") ConsoleGetType(TypeString)
{
   const char* s = *(StringTableEntry*)dptr;
   return s ? s : "";
}
ConsoleSetType(TypeString)
{
   // Several arguments are accepted here and joined with blanks, unlike in the numeric setters.
   std::string joined;
   *(StringTableEntry*)dptr = StringTable->insert(joinedArgs(argc, argv, joined));
}

ConsoleType(TypeCaseString, sizeof(StringTableEntry), "caseString") ConsoleGetType(TypeCaseString)
{
   const char* s = *(StringTableEntry*)dptr;
   return s ? s : "";
}
ConsoleSetType(TypeCaseString)
{
   // The extra insert argument is the only difference from TypeString.
   std::string joined;
   *(StringTableEntry*)dptr = StringTable->insert(joinedArgs(argc, argv, joined), true);
}

// Kept as written (backslashes too); the file layer resolves it when it is opened.
ConsoleType(TypeFilename, sizeof(StringTableEntry), "filename") ConsoleGetType(TypeFilename)
{
   const char* s = *(StringTableEntry*)dptr;
   return s ? s : "";
}
ConsoleSetType(TypeFilename)
{
   // Arguments are not joined for a filename, so a path containing blanks must arrive as one
   // argument.
   if (argc != 1) {
      Con::errorf("(TypeFilename) Cannot set multiple args to a single filename.");
      return;
   }
   *(StringTableEntry*)dptr = StringTable->insert(argv[0] ? argv[0] : "", true);
}

ConsoleType(TypeEnum, sizeof(S32), "enum") ConsoleGetType(TypeEnum)
{
   // Without a table the bare number is shown; with one, a value that has no label reads as empty
   // text. The storage is read as an S32, so an enum field bound to this type must have that size.
   if (!tbl)
      return Con::getIntString(*(S32*)dptr);
   const char* label = tbl->labelOf(*(S32*)dptr);
   return label ? label : "";
}
ConsoleSetType(TypeEnum)
{
   if (argc != 1 || !tbl) {
      Con::errorf("(TypeEnum) Cannot set multiple args to a single enum.");
      return;
   }
   // The lookup fills a temporary, so an unknown name cannot disturb the field.
   S32 value = 0;
   if (tbl->valueOf(argv[0], value))
      *(S32*)dptr = value;
   else
      Con::warnf("(TypeEnum) \"%s\" is not one of the names of this field; unchanged.", argv[0]);
}

//------------------------------------------------------------------------------------------
// Points, rectangles, colours: numbers separated by blanks

namespace {
// N comes from the caller's array and is the highest count accepted; minCount is the lowest. Slots
// without a token keep what the caller put there, which is how colours get their default alpha.
// With N = 4 and minCount = 3, three or four numbers pass, two or five fail.
template <typename T, U32 N>
bool scanNumbers(S32 argc, const char** argv, T (&out)[N], U32 minCount, const char* typeName)
{
   std::string joined;
   const char* text = joinedArgs(argc, argv, joined);
   U32 n = 0;
   forEachListToken(text, [&](const char* t) {
      // Surplus tokens are counted but not stored, so too many numbers are reported as an error
      // instead of being dropped silently.
      if (n < N) {
         if constexpr (std::is_integral_v<T>)
            out[n] = (T)dAtoi(t);
         else
            out[n] = (T)dAtof(t);
      }
      n++;
   });
   // By now out may be partly filled, so callers copy it to the field only when this returns true.
   if (n < minCount || n > N) {
      Con::errorf("(%s) expects %u numbers, not \"%s\".", typeName, N, text);
      return false;
   }
   return true;
}
} // namespace

ConsoleType(TypePoint2I, sizeof(Point2I), "Point2I") ConsoleGetType(TypePoint2I)
{
   const Point2I& p = *(Point2I*)dptr;
   char* buf = Con::getReturnBuffer(64);
   dSprintf(buf, 64, "%d %d", p.x, p.y);
   return buf;
}
ConsoleSetType(TypePoint2I)
{
   S32 v[2] = {0, 0};
   if (scanNumbers(argc, argv, v, 2, "TypePoint2I"))
      ((Point2I*)dptr)->set(v[0], v[1]);
}

ConsoleType(TypePoint2F, sizeof(Point2F), "Point2F") ConsoleGetType(TypePoint2F)
{
   const Point2F& p = *(Point2F*)dptr;
   char* buf = Con::getReturnBuffer(64);
   dSprintf(buf, 64, "%g %g", p.x, p.y);
   return buf;
}
ConsoleSetType(TypePoint2F)
{
   F32 v[2] = {0, 0};
   if (scanNumbers(argc, argv, v, 2, "TypePoint2F"))
      ((Point2F*)dptr)->set(v[0], v[1]);
}

ConsoleType(TypePoint3F, sizeof(Point3F), "Point3F") ConsoleGetType(TypePoint3F)
{
   const Point3F& p = *(Point3F*)dptr;
   char* buf = Con::getReturnBuffer(96);
   dSprintf(buf, 96, "%g %g %g", p.x, p.y, p.z);
   return buf;
}
ConsoleSetType(TypePoint3F)
{
   F32 v[3] = {0, 0, 0};
   if (scanNumbers(argc, argv, v, 3, "TypePoint3F"))
      ((Point3F*)dptr)->set(v[0], v[1], v[2]);
}

ConsoleType(TypePoint4F, sizeof(Point4F), "Point4F") ConsoleGetType(TypePoint4F)
{
   const Point4F& p = *(Point4F*)dptr;
   char* buf = Con::getReturnBuffer(128);
   dSprintf(buf, 128, "%g %g %g %g", p.x, p.y, p.z, p.w);
   return buf;
}
ConsoleSetType(TypePoint4F)
{
   F32 v[4] = {0, 0, 0, 0};
   if (scanNumbers(argc, argv, v, 4, "TypePoint4F"))
      ((Point4F*)dptr)->set(v[0], v[1], v[2], v[3]);
}

ConsoleType(TypeRectI, sizeof(RectI), "RectI") ConsoleGetType(TypeRectI)
{
   const RectI& r = *(RectI*)dptr;
   char* buf = Con::getReturnBuffer(96);
   // Position comes first, then extent: "10 20 300 200" is a point of 10, 20 with an extent of
   // 300, 200.
   dSprintf(buf, 96, "%d %d %d %d", r.point.x, r.point.y, r.extent.x, r.extent.y);
   return buf;
}
ConsoleSetType(TypeRectI)
{
   S32 v[4] = {0, 0, 0, 0};
   if (scanNumbers(argc, argv, v, 4, "TypeRectI"))
      ((RectI*)dptr)->set(v[0], v[1], v[2], v[3]);
}

ConsoleType(TypeRectF, sizeof(RectF), "RectF") ConsoleGetType(TypeRectF)
{
   const RectF& r = *(RectF*)dptr;
   char* buf = Con::getReturnBuffer(128);
   dSprintf(buf, 128, "%g %g %g %g", r.point.x, r.point.y, r.extent.x, r.extent.y);
   return buf;
}
ConsoleSetType(TypeRectF)
{
   F32 v[4] = {0, 0, 0, 0};
   if (scanNumbers(argc, argv, v, 4, "TypeRectF"))
      ((RectF*)dptr)->set(v[0], v[1], v[2], v[3]);
}

// "r g b a" in 0..1; alpha defaults to 1.
ConsoleType(TypeColorF, sizeof(ColorF), "ColorF") ConsoleGetType(TypeColorF)
{
   const ColorF& c = *(ColorF*)dptr;
   char* buf = Con::getReturnBuffer(128);
   dSprintf(buf, 128, "%g %g %g %g", c.r, c.g, c.b, c.a);
   return buf;
}
ConsoleSetType(TypeColorF)
{
   F32 v[4] = {0, 0, 0, 1};
   // Three numbers are enough: "1 0 0" passes 1, 0, 0, 1 to set. Nothing is clamped here, unlike
   // in TypeColorI.
   if (scanNumbers(argc, argv, v, 3, "TypeColorF"))
      ((ColorF*)dptr)->set(v[0], v[1], v[2], v[3]);
}

// "r g b a" in 0..255; alpha defaults to 255.
ConsoleType(TypeColorI, sizeof(ColorI), "ColorI") ConsoleGetType(TypeColorI)
{
   const ColorI& c = *(ColorI*)dptr;
   char* buf = Con::getReturnBuffer(64);
   dSprintf(buf, 64, "%d %d %d %d", c.r, c.g, c.b, c.a);
   return buf;
}
ConsoleSetType(TypeColorI)
{
   S32 v[4] = {0, 0, 0, 255};
   if (scanNumbers(argc, argv, v, 3, "TypeColorI")) {
      // Clamping must come before the narrowing: 300 becomes 255 and -5 becomes 0, where a bare
      // cast to U8 would give 44 and 251.
      auto clampByte = [](S32 x) { return U8(x < 0 ? 0 : (x > 255 ? 255 : x)); };
      ((ColorI*)dptr)->set(clampByte(v[0]), clampByte(v[1]), clampByte(v[2]), clampByte(v[3]));
   }
}

// "(x,y) (x,y) ..." with the rules the game's saved data relies on: points are read from
// the start, each after the next blank; reading stops at the first text that is not a point.
ConsoleType(TypePoint2IVector, sizeof(Vector<Point2I>), "point2iList") ConsoleGetType(TypePoint2IVector)
{
   const Vector<Point2I>& vec = *(Vector<Point2I>*)dptr;
   char* buf = Con::getReturnBuffer(vec.size() * 120 + 16);
   U32 len = 0;
   for (U32 i = 0; i < vec.size(); i++)
      len += dSprintf(buf + len, 120, "(%d,%d) ", vec[i].x, vec[i].y);
   // Drops the blank after the last point. An empty list must skip this, since len is unsigned and
   // would wrap.
   if (len)
      len--;
   buf[len] = 0;
   return buf;
}
ConsoleSetType(TypePoint2IVector)
{
   Vector<Point2I>& vec = *(Vector<Point2I>*)dptr;
   // Clearing comes before the argument check, so a refused call leaves the list empty instead of
   // unchanged.
   vec.clear();
   if (argc != 1) {
      Con::printf("Vector<Point2I> must be set as { (x1,y1), (x2,y2), ... } ");
      return;
   }
   const char* p = argv[0] ? argv[0] : "";
   while (*p) {
      S32 x = 0, y = 0;
      if (dSscanf(p, "(%d,%d)", &x, &y) != 2)
         break;
      vec.push_back(Point2I(x, y));
      // Moves on by blanks, not by parentheses: "(1,2) (3,4)" gives two points, but "(1,2),(3,4)"
      // only the first. A second blank in a row also ends the reading, as the next text then does
      // not begin with a parenthesis.
      p = dStrchr(p, ' ');
      if (!p)
         break;
      p++;
   }
}

//------------------------------------------------------------------------------------------
// Object references

// By name or id; a missing object reads as null.
ConsoleType(TypeSimObjectPtr, sizeof(SimObject*), "SimObjectPtr") ConsoleGetType(TypeSimObjectPtr)
{
   return objectText(*(SimObject**)dptr);
}
ConsoleSetType(TypeSimObjectPtr)
{
   if (argc != 1) {
      Con::errorf("(TypeSimObjectPtr) Cannot set multiple args to a single object.");
      return;
   }
   *(SimObject**)dptr = Sim::findObject(argv[0]);
}

const char* ConsoleDataBlockPtrTypeBase::getData(void* dptr, const EnumTable*, U32)
{
   // The slot holds a pointer to the concrete datablock class, so castFrom must convert it before
   // it is used as a SimObject.
   return objectText(castFrom(*(void**)dptr));
}

void ConsoleDataBlockPtrTypeBase::setData(void* dptr, S32 argc, const char** argv, const EnumTable*, U32)
{
   if (argc != 1) {
      Con::errorf("(%s) Cannot set multiple args to a single datablock.", getTypeName());
      return;
   }
   const char* text = argv[0] ? argv[0] : "";
   // Empty text and "0" are the ways to clear the reference, and neither logs an error.
   if (!*text || !dStrcmp(text, "0")) {
      *(void**)dptr = nullptr;
      return;
   }
   SimObject* obj = Sim::findObject(text);
   // A missing object, one that is no datablock and one of another class all end as null here.
   // They share one error and keep the old reference, whereas TypeSimObjectPtr stores null for a
   // missing object.
   void* typed = (obj && obj->isDataBlock()) ? castTo(obj) : nullptr;
   if (!typed) {
      Con::errorf("Object '%s' is not a member of the '%s' data block class", text, getTypeClassName());
      return;
   }
   *(void**)dptr = typed;
}

// With the base class as its target, this type accepts a datablock of any class derived from it.
IMPLEMENT_DATABLOCK_PTR_TYPE(TypeSimDataBlockPtr, SimDataBlock);
