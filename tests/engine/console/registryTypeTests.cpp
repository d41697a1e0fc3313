// Console types: text round trips, TypeS64 and TypePoint2IVector edge cases, enums, object and
// datablock references.

#include "engine/console/consoleTypes.h"
#include "engine/core/mathTypes.h"
#include "tests/engine/console/registryFixture.h"

using namespace registryTest;

namespace {

// Sets the storage from one text argument and reads it back as text. When the type refuses the
// text, the result is that of the old value, which is how the tests below see that nothing
// changed. The storage stays with the caller, so a value carries over from one call to the next.
template <typename T>
std::string roundTrip(S32 type, const char* text, T& storage, const EnumTable* tbl = nullptr)
{
   const char* argv[] = {text};
   Con::setData(type, &storage, 0, 1, argv, tbl);
   return Con::getData(type, &storage, 0, tbl);
}

} // namespace

// A datablock class that adds nothing of its own. It exists so that the class check has something
// to tell apart from a plain SimDataBlock.
class TypeTestData : public SimDataBlock
{
public:
   typedef SimDataBlock Parent;
   DECLARE_CONOBJECT(TypeTestData);
};
IMPLEMENT_CO_DATABLOCK(TypeTestData);

// Defines a reference type bound to TypeTestData, outside the built-in types. The reference test
// uses its class check, and the last test finds it by name.
DefineConsoleType(TypeTestDataPtr) IMPLEMENT_DATABLOCK_PTR_TYPE(TypeTestDataPtr, TypeTestData);

class TypeTest : public RegistryTest
{};

TEST_F(TypeTest, RoundTripTable)
{
   S32 i = 0;
   F32 f = 0;
   bool b = false;
   StringTableEntry s = nullptr;
   Point2I p2i;
   Point2F p2f;
   Point3F p3f;
   Point4F p4f;
   RectI ri;
   RectF rf;
   ColorF cf;
   ColorI ci;
   Vector<S32> vi;
   Vector<F32> vf;
   EXPECT_EQ(roundTrip(TypeS32, "-12", i), "-12");
   // Reading stops at the first character that is not part of the number and keeps what came
   // before it.
   EXPECT_EQ(roundTrip(TypeS32, "12abc", i), "12");
   EXPECT_EQ(roundTrip(TypeF32, "0.25", f), "0.25");
   EXPECT_EQ(roundTrip(TypeF32, "1e3", f), "1000");
   // Words match in any case and numbers count by value: "0.0" is false although it is not empty,
   // and "2" is true but is written back as 1.
   EXPECT_EQ(roundTrip(TypeBool, "TRUE", b), "1");
   EXPECT_EQ(roundTrip(TypeBool, "0.0", b), "0");
   EXPECT_EQ(roundTrip(TypeBool, "2", b), "1");
   EXPECT_EQ(roundTrip(TypeString, "Hello World", s), "Hello World");
   EXPECT_EQ(roundTrip(TypePoint2I, "3 -4", p2i), "3 -4");
   EXPECT_EQ(roundTrip(TypePoint2F, "0.5 1.5", p2f), "0.5 1.5");
   EXPECT_EQ(roundTrip(TypePoint3F, "1 2 3.25", p3f), "1 2 3.25");
   EXPECT_EQ(roundTrip(TypePoint4F, "1 2 3 4", p4f), "1 2 3 4");
   EXPECT_EQ(roundTrip(TypeRectI, "0 0 640 480", ri), "0 0 640 480");
   EXPECT_EQ(roundTrip(TypeRectF, "0.5 0 1 2", rf), "0.5 0 1 2");
   // With three components given, alpha is filled in as fully opaque: 1 here, 255 for the byte
   // colour below.
   EXPECT_EQ(roundTrip(TypeColorF, "1 0.5 0", cf), "1 0.5 0 1");
   EXPECT_EQ(roundTrip(TypeColorI, "255 128 0 64", ci), "255 128 0 64");
   // Each channel is clamped, not wrapped: 300 becomes 255 and -5 becomes 0.
   EXPECT_EQ(roundTrip(TypeColorI, "300 -5 7", ci), "255 0 7 255");
   // Braces, commas, tabs and newlines all work as separators on input, while the output uses
   // single spaces.
   EXPECT_EQ(roundTrip(TypeS32Vector, "{1, 2,3\t4\n5}", vi), "1 2 3 4 5");
   EXPECT_EQ(roundTrip(TypeF32Vector, "0.5,1.5 2", vf), "0.5 1.5 2");
   // The vector still holds five elements from the earlier line, so empty text has to clear it
   // rather than leave it alone.
   EXPECT_EQ(roundTrip(TypeS32Vector, "", vi), "");
}

TEST_F(TypeTest, StringKindsKeepOrFoldCase)
{
   StringTableEntry a = nullptr, b = nullptr, c = nullptr;
   roundTrip(TypeString, "TypeCaseProbe", a);
   roundTrip(TypeString, "TYPECASEPROBE", b);
   EXPECT_EQ(a, b); // interned ignoring case: the first spelling answers
   EXPECT_STREQ(b, "TypeCaseProbe");
   EXPECT_EQ(roundTrip(TypeCaseString, "TYPECASEPROBE", c), "TYPECASEPROBE");
   // Backslashes and case come back as given; the path is not normalised on the way.
   EXPECT_EQ(roundTrip(TypeFilename, "Data\\Shapes\\Hut.dts", c), "Data\\Shapes\\Hut.dts");
}

TEST_F(TypeTest, S64IsReadAs32BitsAndSignExtended)
{
   S64 v = 123;
   EXPECT_EQ(roundTrip(TypeS64, "-5", v), "-5");
   EXPECT_EQ(v, S64(-5));
   // Compared as unsigned to show that the upper 32 bits are filled with the sign and not with
   // zeros.
   EXPECT_EQ(U64(v), 0xFFFFFFFFFFFFFFFBull);

   v = 0x123456789LL; // reads back the low 32 bits
   // The low half of 0x123456789 is 0x23456789, which is 591751049 in decimal; the leading 1 is
   // lost in the text.
   EXPECT_STREQ(Con::getData(TypeS64, &v, 0), "591751049");

   v = 9;
   const char* two[] = {"1", "2"};
   // Two arguments are refused before anything is stored, so the 9 survives. The point vector
   // below behaves differently.
   Con::setData(TypeS64, &v, 0, 2, two);
   EXPECT_EQ(v, 9);
   EXPECT_TRUE(printed("(TypeS64) Cannot set multiple args to a single S32.")) << allText();
}

TEST_F(TypeTest, Point2IVectorRules)
{
   Vector<Point2I> v;
   EXPECT_EQ(roundTrip(TypePoint2IVector, "(1,2) (3,4)", v), "(1,2) (3,4)");
   EXPECT_EQ(v.size(), 2u);
   // Only whitespace may stand between pairs. The comma ends the reading, so the second pair is
   // dropped.
   EXPECT_EQ(roundTrip(TypePoint2IVector, "(1,2),(3,4)", v), "(1,2)");
   // Reading stops at the first thing that is not a pair. What came before stays, and (5,6) after
   // the junk is not picked up.
   EXPECT_EQ(roundTrip(TypePoint2IVector, "(-1,-2) (10,20) junk (5,6)", v), "(-1,-2) (10,20)");
   EXPECT_EQ(roundTrip(TypePoint2IVector, "(7,8) ", v), "(7,8)");
   EXPECT_EQ(roundTrip(TypePoint2IVector, "nothing", v), "");
   EXPECT_EQ(roundTrip(TypePoint2IVector, "", v), "");
   EXPECT_TRUE(v.empty());

   // The vector is empty at this point, so one element is put in first; otherwise the check that a
   // refused set empties it would prove nothing.
   roundTrip(TypePoint2IVector, "(1,1)", v);
   const char* two[] = {"(1,2)", "(3,4)"};
   Con::setData(TypePoint2IVector, &v, 0, 2, two);
   EXPECT_TRUE(v.empty()); // emptied first, then refused
   EXPECT_TRUE(printed("Vector<Point2I> must be set as { (x1,y1), (x2,y2), ... } ")) << allText();
   EXPECT_STREQ(ConsoleBaseType::getType(TypePoint2IVector)->getTypeClassName(), "point2iList");
   // The lookup by class name ignores case: "point2ilist" finds the type that calls itself
   // "point2iList".
   EXPECT_EQ(ConsoleBaseType::getTypeByClassName("point2ilist"), ConsoleBaseType::getType(TypePoint2IVector));
}

TEST_F(TypeTest, EnumMatchesNamesIgnoringCase)
{
   static const EnumTable::Enums entries[] = {{0, "left"}, {1, "center"}, {2, "right"}};
   static const EnumTable table(3, entries);
   S32 v = 0;
   EXPECT_EQ(roundTrip(TypeEnum, "RIGHT", v, &table), "right");
   EXPECT_EQ(v, 2);
   // An unknown name leaves v at 2, so the text read back is still that of entry 2.
   EXPECT_EQ(roundTrip(TypeEnum, "sideways", v, &table), "right"); // unchanged, with a warning
   EXPECT_EQ(lines().back().level, Con::Warning);
}

TEST_F(TypeTest, ObjectAndDatablockReferences)
{
   TypeTestData* data = new TypeTestData;
   ASSERT_TRUE(data->registerObject("SomeTypeData"));
   SimDataBlock* plainData = new SimDataBlock;
   ASSERT_TRUE(plainData->registerObject("PlainData"));
   SimObject* obj = new SimObject;
   ASSERT_TRUE(obj->registerObject("SomeObject"));

   SimObject* ref = nullptr;
   // A reference may be given by id or by name; the text read back is the name.
   EXPECT_EQ(roundTrip(TypeSimObjectPtr, std::to_string(obj->getId()).c_str(), ref), "SomeObject");
   EXPECT_EQ(ref, obj);
   // A name that finds no object clears the reference. This differs from the datablock type below,
   // where an object of the wrong class leaves the old reference in place.
   EXPECT_EQ(roundTrip(TypeSimObjectPtr, "nobody", ref), "");
   EXPECT_EQ(ref, nullptr);

   TypeTestData* typed = nullptr;
   EXPECT_EQ(roundTrip(TypeTestDataPtr, "sometypedata", typed), "SomeTypeData");
   EXPECT_EQ(typed, data);
   // The class test: another datablock class, or a plain object, changes nothing.
   EXPECT_EQ(roundTrip(TypeTestDataPtr, "PlainData", typed), "SomeTypeData");
   EXPECT_TRUE(printed("Object 'PlainData' is not a member of the 'TypeTestData' data block class"))
      << allText();
   EXPECT_EQ(roundTrip(TypeTestDataPtr, "SomeObject", typed), "SomeTypeData");
   // Empty text is a valid way to clear the reference, so it must not be treated like the refused
   // objects above.
   EXPECT_EQ(roundTrip(TypeTestDataPtr, "", typed), "");
   EXPECT_EQ(typed, nullptr);

   SimDataBlock* generic = nullptr;
   // The base type takes a plain datablock as well as one of a derived class, by name or by id.
   EXPECT_EQ(roundTrip(TypeSimDataBlockPtr, "PlainData", generic), "PlainData");
   EXPECT_EQ(roundTrip(TypeSimDataBlockPtr, std::to_string(data->getId()).c_str(), generic), "SomeTypeData");
   obj->deleteObject();
}

TEST_F(TypeTest, GamesCanRegisterTypes)
{
   EXPECT_NE(ConsoleBaseType::getTypeByName("TypeTestDataPtr"), nullptr);
   EXPECT_TRUE(ConsoleBaseType::getType(TypeTestDataPtr)->isDatablockType());
   EXPECT_FALSE(ConsoleBaseType::getType(TypeS32)->isDatablockType());
}
