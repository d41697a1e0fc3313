// Persistent fields: registration order, set order (protected setter -> store -> validator),
// arrays, dynamic fields, and the datablock assignment replay.

#include "engine/console/consoleTypes.h"
#include "engine/console/typeValidators.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simFieldDictionary.h"
#include "tests/engine/console/registryFixture.h"

using namespace registryTest;

namespace {

// Assigns text to object fields and checks what reaches the C++ members. A set runs the protected
// setter if the field has one, then the store, then the validator, and the classes here record
// those stages for the tests. FieldChild shows inherited and removed registrations; AdderData
// turns assignments into list entries, which replayAssignmentsFrom repeats on another datablock.
// The values collected here outlive a test, so FieldTest clears them in SetUp. The last test
// checks how Offset counts when a class has several bases.
std::vector<S32>& validatorSaw()
{
   static std::vector<S32> v;
   return v;
}

class RecordingValidator : public TypeValidator
{
public:
   // typePtr points at the member after the store. The cast fits S32 members only, so this
   // validator belongs on TypeS32 fields.
   void validateType(SimObject*, void* typePtr) override { validatorSaw().push_back(*(S32*)typePtr); }
};
// Registration takes the addresses of the validators, so they are globals and not locals of
// initPersistFields.
RecordingValidator gRecordingValidator;
IRangeValidator gPercentValidator(0, 100);

} // namespace

class FieldObject : public SimObject
{
public:
   typedef SimObject Parent;
   DECLARE_CONOBJECT(FieldObject);

   // The result decides whether the console does the store: with true it converts data and writes
   // the member, with false it leaves the member alone. "5" is therefore stored, while "-3" keeps
   // the old value.
   static bool setGuarded(ConsoleObject* obj, const char* data)
   {
      FieldObject* self = static_cast<FieldObject*>(obj);
      // Counted before any decision, so refused values count too: "5", "-3" and "777" give 3.
      self->setterCalls++;
      const S32 v = dAtoi(data);
      if (v < 0)
         return false; // refused: nothing stored
      // Shows a setter that does its own store. It must return false, or the console would
      // overwrite the 7 with 777.
      if (v == 777) {
         self->guarded = 7; // stores by itself
         return false;
      }
      return true;
   }
   // Hides the stored value from text reads. The field has no setter, so "12" still reaches the
   // member.
   static const char* getWriteOnly(ConsoleObject*, const char*) { return ""; }

   static void initPersistFields()
   {
      Parent::initPersistFields();
      // Group markers become entries in the field list themselves, so the order test sees
      // "+Numbers" and "-Numbers" around the three fields.
      addGroup("Numbers", "numeric fields");
      addField("count", TypeS32, Offset(count, FieldObject), "a count");
      addFieldV("watched", TypeS32, Offset(watched, FieldObject), &gRecordingValidator);
      addFieldV("percent", TypeS32, Offset(percent, FieldObject), &gPercentValidator);
      endGroup("Numbers");
      addProtectedField("guarded", TypeS32, Offset(guarded, FieldObject), setGuarded);
      addProtectedField("secret", TypeS32, Offset(secret, FieldObject), nullptr, getWriteOnly);
      // The 3 is the element count, which makes 0 to 2 the valid indexes.
      addField("slots", TypeS32, Offset(slots, FieldObject), 3);
      // The trailing blanks are part of the name, and a lookup has to include them.
      addField("Terr Visible  ", TypeBool, Offset(visible, FieldObject));
      addField("label", TypeString, Offset(label, FieldObject));
   }

   S32 count = 0;
   S32 watched = 0;
   S32 percent = 0;
   S32 guarded = 0;
   S32 secret = 0;
   S32 slots[3] = {0, 0, 0};
   bool visible = false;
   StringTableEntry label = nullptr;
   S32 setterCalls = 0;
};
IMPLEMENT_CONOBJECT(FieldObject);

class FieldChild : public FieldObject
{
public:
   typedef FieldObject Parent;
   DECLARE_CONOBJECT(FieldChild);
   static void initPersistFields()
   {
      // Must come first: it brings in the parent's fields, among them the label that the next line
      // removes.
      Parent::initPersistFields();
      // Affects this class's list alone; FieldObject still finds label.
      removeField("label");
      addField("extra", TypeF32, Offset(extra, FieldChild));
   }
   F32 extra = 0;
};
IMPLEMENT_CONOBJECT(FieldChild);

// A datablock with an adder field: each assignment appends the stored value.
class AdderData : public SimDataBlock
{
public:
   typedef SimDataBlock Parent;
   DECLARE_CONOBJECT(AdderData);
   static void initPersistFields();
   // Holds just the latest text. After "a", "b", "a" it is "a", while items has three entries.
   StringTableEntry addItem = nullptr;
   std::vector<std::string> items;
};

class AddItemValidator : public TypeValidator
{
public:
   void validateType(SimObject* obj, void* typePtr) override
   {
      // The cast relies on this validator being attached to an AdderData field. The store has
      // already happened, so typePtr gives the new text.
      static_cast<AdderData*>(obj)->items.push_back(*(StringTableEntry*)typePtr);
   }
};
static AddItemValidator gAddItemValidator;

// Defined after the validator object whose address it registers; that validator in turn needs the
// complete AdderData to reach items.
void AdderData::initPersistFields()
{
   Parent::initPersistFields();
   addFieldV("addItem", TypeString, Offset(addItem, AdderData), &gAddItemValidator);
}
IMPLEMENT_CO_DATABLOCK(AdderData);

namespace {
// Field names are passed as string table entries, so the tests turn their literals into entries
// here.
StringTableEntry F(const char* name)
{
   return StringTable->insert(name);
}

} // namespace

class FieldTest : public RegistryTest
{
protected:
   void SetUp() override
   {
      RegistryTest::SetUp();
      validatorSaw().clear();
   }
};

TEST_F(FieldTest, RegistrationOrderWithGroupsAndParentFirst)
{
   std::vector<std::string> names;
   for (const auto& f : FieldChild::dynClassRep.getFieldList())
      names.push_back(
         std::string(f.isGroupMarker() ? (f.type == AbstractClassRep::StartGroupFieldType ? "+" : "-") : "") +
         f.pFieldname);
   // Parent fields come first in the order they were added, label is gone, and the child's own
   // extra is last.
   const std::vector<std::string> expected = {"+Numbers", "count",  "watched", "percent",        "-Numbers",
                                              "guarded",  "secret", "slots",   "Terr Visible  ", "extra"};
   EXPECT_EQ(names, expected);
   EXPECT_NE(FieldObject::dynClassRep.findField(F("label")), nullptr);
   EXPECT_EQ(FieldChild::dynClassRep.findField(F("label")), nullptr);
}

TEST_F(FieldTest, ProtectedSetterRefusingStoresNothing)
{
   // The object is never registered, so field access has to work without registration.
   FieldObject obj;
   obj.setDataField(F("guarded"), nullptr, "5");
   EXPECT_EQ(obj.guarded, 5);
   obj.setDataField(F("guarded"), nullptr, "-3");
   EXPECT_EQ(obj.guarded, 5);
   obj.setDataField(F("guarded"), nullptr, "777");
   EXPECT_EQ(obj.guarded, 7);
   EXPECT_EQ(obj.setterCalls, 3);
   EXPECT_STREQ(obj.getDataField(F("guarded"), nullptr), "7");
   obj.setDataField(F("secret"), nullptr, "12");
   EXPECT_EQ(obj.secret, 12);
   EXPECT_STREQ(obj.getDataField(F("secret"), nullptr), ""); // write-only
}

TEST_F(FieldTest, ValidatorRunsAfterEveryStoreAndSeesTheValue)
{
   FieldObject obj;
   obj.setDataField(F("watched"), nullptr, "1");
   obj.setDataField(F("watched"), nullptr, "2");
   // The same value again still counts as a store, so the validator must run a third time.
   obj.setDataField(F("watched"), nullptr, "2");
   EXPECT_EQ(validatorSaw(), (std::vector<S32>{1, 2, 2}));
   obj.setDataField(F("percent"), nullptr, "250");
   EXPECT_EQ(obj.percent, 100); // clamped after the store
}

TEST_F(FieldTest, ArraysNamesWithBlanksAndCase)
{
   FieldObject obj;
   obj.setDataField(F("slots"), "2", "9");
   obj.setDataField(F("SLOTS"), "0", "4");
   EXPECT_EQ(obj.slots[0], 4);
   EXPECT_EQ(obj.slots[2], 9);
   EXPECT_STREQ(obj.getDataField(F("slots"), "2"), "9");
   obj.setDataField(F("slots"), "3", "1"); // out of range: an error, nothing stored
   EXPECT_TRUE(printed("FieldObject: index 3 is out of range for the field slots (3 elements)."))
      << allText();
   obj.setDataField(F("terr visible  "), nullptr, "true");
   EXPECT_TRUE(obj.visible);
   EXPECT_STREQ(obj.getDataField(F("Terr Visible  "), nullptr), "1");
}

TEST_F(FieldTest, DynamicFieldsIgnoreCaseAndTakeIndexes)
{
   SimObject obj;
   obj.setDataField(F("zoomLevel"), nullptr, "3");
   EXPECT_STREQ(obj.getDataField(F("ZOOMLEVEL"), nullptr), "3");
   // An index on a dynamic field is joined to its name: "ZoomHtPtchSpd" with "2" can also be read
   // as "zoomhtptchspd2".
   obj.setDataField(F("ZoomHtPtchSpd"), "2", "x");
   EXPECT_STREQ(obj.getDataField(F("zoomhtptchspd2"), nullptr), "x");
   EXPECT_STREQ(obj.getDataField(F("ZoomHtPtchSpd"), "2"), "x");
   EXPECT_STREQ(obj.getDataField(F("neverSet"), nullptr), "");
   // Assigning an empty string removes a dynamic field, so one of the two remains.
   obj.setDataField(F("zoomLevel"), nullptr, "");
   EXPECT_EQ(obj.getFieldDictionary()->size(), 1u);
}

TEST_F(FieldTest, AdderFieldGivesOneEntryPerAssignmentAndCopiesInherit)
{
   AdderData* parent = new AdderData;
   parent->setDataField(F("addItem"), nullptr, "a");
   parent->setDataField(F("addItem"), nullptr, "b");
   parent->setDataField(F("addItem"), nullptr, "a");
   ASSERT_TRUE(parent->registerObject("ParentData"));
   EXPECT_EQ(parent->items, (std::vector<std::string>{"a", "b", "a"}));

   AdderData* child = new AdderData;
   // Replayed before the child's own assignment, so the inherited entries come first and "c" is
   // added after them.
   child->replayAssignmentsFrom(parent);
   child->setDataField(F("addItem"), nullptr, "c");
   ASSERT_TRUE(child->registerObject("ChildData"));
   EXPECT_EQ(child->items, (std::vector<std::string>{"a", "b", "a", "c"}));

   AdderData* grandChild = new AdderData;
   // The child's log holds replayed assignments as well as its own, so a second copy still gets
   // four entries.
   grandChild->replayAssignmentsFrom(child);
   EXPECT_EQ(grandChild->items, (std::vector<std::string>{"a", "b", "a", "c"}));
   delete grandChild;
   EXPECT_EQ(parent->items.size(), 3u); // the source is untouched
   parent->deleteObject();
   child->deleteObject();
}

TEST_F(FieldTest, ReplayIncludesDynamicFieldsAndArrays)
{
   AdderData* parent = new AdderData;
   parent->setDataField(F("note"), nullptr, "kept");
   parent->setDataField(F("slot"), "4", "x");
   AdderData child;
   child.replayAssignmentsFrom(parent);
   EXPECT_STREQ(child.getDataField(F("note"), nullptr), "kept");
   EXPECT_STREQ(child.getDataField(F("slot4"), nullptr), "x");
   ASSERT_EQ(child.getAssignmentLog().size(), 2u);
   // The log keeps the index apart from the name, although the value can be read back as "slot4".
   EXPECT_EQ(child.getAssignmentLog()[1].index, "4");
   delete parent;
}

namespace {

// A class whose ConsoleObject base is not at its start.
class OtherBase
{
public:
   virtual ~OtherBase() = default;
   S32 other = 0;
};

// OtherBase comes first and has a virtual function and data, so a pointer to the whole object
// differs from one to its ConsoleObject part.
class TwoBases : public OtherBase, public SimObject
{
public:
   struct Pair
   {
      S32 a = 0;
      S32 b = 0;
   };
   S32 first = 0;
   Pair pair;
};

} // namespace

// Offsets count from the ConsoleObject base, and are worked out without touching memory (a
// sanitizer's dynamic type check must not read the made-up address either).
TEST_F(FieldTest, OffsetsCountFromTheConsoleObjectBase)
{
   TwoBases object;
   // The static_cast moves the pointer to the ConsoleObject part; reinterpreting &object directly
   // would give the start of OtherBase and wrong distances.
   const char* const base = reinterpret_cast<const char*>(static_cast<ConsoleObject*>(&object));
   EXPECT_EQ(Offset(first, TwoBases), std::size_t(reinterpret_cast<const char*>(&object.first) - base));
   EXPECT_EQ(Offset(pair.b, TwoBases), std::size_t(reinterpret_cast<const char*>(&object.pair.b) - base));
   // An inherited member has the same offset whichever class is named.
   EXPECT_EQ(Offset(count, FieldObject), Offset(count, FieldChild));
}
