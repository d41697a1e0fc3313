// Datablocks: id range, the datablock group, lookup with a class test, preload, packing.

#include "engine/console/consoleTypes.h"
#include "engine/core/bitStream.h"
#include "engine/core/stringFunctions.h"
#include "tests/engine/console/registryFixture.h"

using namespace registryTest;

// A test datablock with a number and a file name, followed by tests that take datablocks through
// registration, lookup, preload, the bit stream and the assignment log. Registration draws an id
// from the datablock range and puts the object into the datablock group, which is where the lookup
// tests start. The preload, packing and log tests work on unregistered instances on the stack,
// since they need just fields and virtual methods. They set capacity and shapeFile by name,
// through the fields that initPersistFields adds.
class HutData : public SimDataBlock
{
public:
   typedef SimDataBlock Parent;
   DECLARE_CONOBJECT(HutData);
   static void initPersistFields()
   {
      Parent::initPersistFields();
      addField("capacity", TypeS32, Offset(capacity, HutData));
      addField("shapeFile", TypeFilename, Offset(shapeFile, HutData));
   }
   bool preload(bool server, char errorBuffer[256]) override
   {
      // The parent writes errorBuffer as well: the preload test starts with other text in it and
      // finds that replaced after a success.
      if (!Parent::preload(server, errorBuffer))
         return false;
      if (capacity < 0) {
         // An array parameter is really a pointer, so sizeof would not give 256 here; the number
         // has to match the declared buffer size.
         dSprintf(errorBuffer, 256, "capacity %d is negative", capacity);
         return false;
      }
      return true;
   }
   void packData(BitStream* stream) override
   {
      Parent::packData(stream);
      // unpackData must read the same width in the same order. Sixteen bits tell 65536 values
      // apart, so a capacity beyond that would not survive the trip.
      stream->writeInt(capacity, 16);
      // An unset shapeFile is nullptr, so a literal stands in for it and writeString is not handed
      // null.
      stream->writeString(shapeFile ? shapeFile : "");
   }
   void unpackData(BitStream* stream) override
   {
      Parent::unpackData(stream);
      capacity = stream->readInt(16);
      char buf[256];
      stream->readString(buf);
      // buf ends with this method, so the field keeps the string table's pointer instead.
      shapeFile = StringTable->insert(buf, true);
   }
   S32 capacity = 0;
   StringTableEntry shapeFile = nullptr;
};
IMPLEMENT_CO_DATABLOCK(HutData);

class SimDatablockTest : public RegistryTest
{};

TEST_F(SimDatablockTest, IdsFromTheDatablockRangeAndTheGroup)
{
   HutData* hut = new HutData;
   ASSERT_TRUE(hut->registerObject("SmallHut"));
   EXPECT_GE(hut->getId(), SimObjectId(Sim::DataBlockObjectIdFirst));
   EXPECT_LE(hut->getId(), SimObjectId(Sim::DataBlockObjectIdLast));
   EXPECT_EQ(hut->getGroup(), Sim::getDataBlockGroup());
   EXPECT_EQ(HutData::dynClassRep.getNetClassType(), NetClassTypeDataBlock);
   EXPECT_GE(HutData::dynClassRep.getClassId(), 0);
   // The class id, looked up under the datablock type, has to lead back to this very class rep.
   EXPECT_EQ(AbstractClassRep::findClassRep(NetClassTypeDataBlock, HutData::dynClassRep.getClassId()),
             &HutData::dynClassRep);
   SimObject* plain = new SimObject;
   ASSERT_TRUE(plain->registerObject());
   EXPECT_GE(plain->getId(), SimObjectId(Sim::DynamicObjectIdFirst));
   plain->deleteObject();
   hut->deleteObject();
}

TEST_F(SimDatablockTest, LookupByNameOrIdWithAClassTest)
{
   HutData* hut = new HutData;
   ASSERT_TRUE(hut->registerObject("Bank"));
   SimDataBlock* other = new SimDataBlock;
   ASSERT_TRUE(other->registerObject("Plain"));
   SimObject* notData = new SimObject;
   ASSERT_TRUE(notData->registerObject("NotData"));
   EXPECT_EQ(Sim::findDataBlock("bank", &HutData::dynClassRep), hut);
   EXPECT_EQ(Sim::findDataBlock(std::to_string(hut->getId()).c_str(), &HutData::dynClassRep), hut);
   // The object exists but is a bare SimDataBlock, so the class test turns it into null rather
   // than a pointer of the wrong type.
   EXPECT_EQ(Sim::findDataBlock("Plain", &HutData::dynClassRep), nullptr);
   EXPECT_EQ(Sim::findDataBlock("Plain"), other);
   // Without a class argument the result must still be a datablock, and a registered plain
   // SimObject is not one.
   EXPECT_EQ(Sim::findDataBlock("NotData"), nullptr);
   EXPECT_EQ(Sim::findDataBlock<HutData>("Bank"), hut);
   EXPECT_EQ(Sim::findDataBlock<HutData>("Plain"), nullptr);
   notData->deleteObject();
}

TEST_F(SimDatablockTest, PreloadReportsItsError)
{
   HutData hut;
   // Starts with text that differs from the expected result, so the check after the first call
   // proves that preload wrote the buffer.
   char err[256] = "untouched";
   EXPECT_TRUE(hut.preload(true, err));
   EXPECT_STREQ(err, "");
   hut.setDataField(StringTable->insert("capacity"), nullptr, "-2");
   EXPECT_FALSE(hut.preload(true, err));
   EXPECT_STREQ(err, "capacity -2 is negative");
}

TEST_F(SimDatablockTest, PackUnpackRoundTripIntoAFreshInstance)
{
   HutData source;
   source.setDataField(StringTable->insert("capacity"), nullptr, "12");
   source.setDataField(StringTable->insert("shapeFile"), nullptr, "Data\\Shapes\\Hut.dts");
   BitStream out;
   source.packData(&out);
   BitStream in(out.getBuffer(), out.getByteSize());
   HutData copy;
   copy.unpackData(&in);
   EXPECT_TRUE(in.isValid());
   EXPECT_EQ(copy.capacity, 12);
   EXPECT_STREQ(copy.shapeFile, "Data\\Shapes\\Hut.dts");
}

TEST_F(SimDatablockTest, TheDatablockRangeRunsOut)
{
   // In a child process: the ids it uses up are gone for good.
   EXPECT_EXIT(
      {
         U32 made = 0;
         for (;;) {
            SimDataBlock* d = new SimDataBlock;
            // A refused object still belongs to the caller and is deleted here.
            if (!d->registerObject()) {
               delete d;
               break;
            }
            // Counts the successes. The child exits with 0 when 4001 to 4096 datablocks were made
            // and a plain SimObject still registers, so a full datablock range does not block
            // ordinary ids.
            made++;
         }
         const bool plainStillWorks = (new SimObject)->registerObject();
         std::exit(made > 4000 && made <= 4096 && plainStillWorks ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(SimDatablockTest, ANumberStoredInAFieldIsLoggedAsItsTextAndCopies)
{
   HutData parent;
   parent.setDataFieldNumber(StringTable->insert("capacity"), nullptr, 12);
   // No field of this name is declared in HutData, so it becomes a dynamic field. The log holds
   // its console text, 0.333333, and the child reads back that same text.
   parent.setDataFieldNumber(StringTable->insert("share"), nullptr, 1.0 / 3.0);
   parent.setDataFieldNumber(StringTable->insert("slot"), "2", 4);
   EXPECT_EQ(parent.capacity, 12);
   const Vector<SimDataBlock::Assignment>& log = parent.getAssignmentLog();
   ASSERT_EQ(log.size(), 3u);
   EXPECT_EQ(log[0].value, "12");
   EXPECT_EQ(log[1].value, "0.333333");
   EXPECT_EQ(log[2].index, "2");
   EXPECT_EQ(log[2].value, "4");
   HutData child;
   // Applies the parent's logged assignments to the child, declared and dynamic fields alike, with
   // the array index of slot kept.
   child.replayAssignmentsFrom(&parent);
   EXPECT_EQ(child.capacity, 12);
   EXPECT_STREQ(child.getDataField(StringTable->insert("share"), nullptr), "0.333333");
   EXPECT_STREQ(child.getDataField(StringTable->insert("slot"), "2"), "4");
}
