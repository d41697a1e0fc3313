// The object writer: exact text, flags, the write filter and save().

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/console/consoleTypes.h"
#include "engine/core/memStream.h"
#include "tests/engine/console/registryFixture.h"
#include "tests/support/tempDir.h"

using namespace registryTest;

// Checks the script text that objects write for themselves, character by character, and the file
// that save() makes of it. Small classes supply plain, string and array fields, a datablock and an
// object that asks for the write filter; written() captures their output in memory and set() fills
// their fields by name. The last test saves an object that reads its own target file in the middle
// of the write, which shows when the old contents are replaced.
class WriterObject : public SimObject
{
public:
   typedef SimObject Parent;
   DECLARE_CONOBJECT(WriterObject);
   static void initPersistFields()
   {
      Parent::initPersistFields();
      addField("count", TypeS32, Offset(count, WriterObject));
      addGroup("Looks");
      addField("label", TypeString, Offset(label, WriterObject));
      addField("slots", TypeS32, Offset(slots, WriterObject), 2);
      endGroup("Looks");
   }
   S32 count = 0;
   StringTableEntry label = nullptr;
   S32 slots[2] = {0, 0};
};
IMPLEMENT_CONOBJECT(WriterObject);

class WriterData : public SimDataBlock
{
public:
   typedef SimDataBlock Parent;
   DECLARE_CONOBJECT(WriterData);
   static void initPersistFields()
   {
      Parent::initPersistFields();
      addField("speed", TypeF32, Offset(speed, WriterData));
   }
   F32 speed = 0;
};
IMPLEMENT_CO_DATABLOCK(WriterData);

class SceneLike : public SimObject
{
public:
   typedef SimObject Parent;
   DECLARE_CONOBJECT(SceneLike);
   // Only objects that answer true here are put to the filter; the plain SimObject and SimGroup in
   // the tests are written without it being asked.
   bool usesWriteFilter() const override { return true; }
};
IMPLEMENT_CONOBJECT(SceneLike);

namespace {

std::string written(SimObject* obj, U32 flags = 0)
{
   MemStream stream;
   obj->write(stream, 0, flags);
   // Built from pointer and length, as the buffer is not taken to end in a null byte.
   return std::string((const char*)stream.getBuffer(), stream.getStreamSize());
}

void set(SimObject* obj, const char* field, const char* value, const char* index = nullptr)
{
   obj->setDataField(StringTable->insert(field), index, value);
}

} // namespace

class SimWriterTest : public RegistryTest
{};

TEST_F(SimWriterTest, ExactTextOfAGroupWithChildren)
{
   SimGroup* group = new SimGroup;
   ASSERT_TRUE(group->registerObject("MissionGroup"));
   WriterObject* thing = new WriterObject;
   set(thing, "count", "3");
   set(thing, "label", "say \"hi\"\n\tnow \\ \x01");
   set(thing, "slots", "7", "1");
   set(thing, "Zed", "z");
   set(thing, "alpha", "a");
   ASSERT_TRUE(thing->registerObject("Thing"));
   group->addObject(thing);
   SimGroup* inner = new SimGroup;
   ASSERT_TRUE(inner->registerObject());
   group->addObject(inner);
   WriterObject* plain = new WriterObject;
   ASSERT_TRUE(plain->registerObject());
   inner->addObject(plain);

   // The text fixes these rules: three spaces per level, CR LF line ends, class fields in the
   // order they were added even when they hold their defaults, a null string as empty text, and no
   // trace of the field group Looks. Fields the class does not declare follow, sorted without
   // regard to case: Zed was set first, and by byte value Z (90) would also come before a (97),
   // yet alpha leads.
   const std::string expected = "new SimGroup(MissionGroup) {\r\n"
                                "   new WriterObject(Thing) {\r\n"
                                "      count = \"3\";\r\n"
                                "      label = \"say \\\"hi\\\"\\n\\tnow \\\\ \\x01\";\r\n"
                                "      slots[0] = \"0\";\r\n"
                                "      slots[1] = \"7\";\r\n"
                                "      alpha = \"a\";\r\n"
                                "      Zed = \"z\";\r\n"
                                "   };\r\n"
                                "   new SimGroup() {\r\n"
                                "      new WriterObject() {\r\n"
                                "         count = \"0\";\r\n"
                                "         label = \"\";\r\n"
                                "         slots[0] = \"0\";\r\n"
                                "         slots[1] = \"0\";\r\n"
                                "      };\r\n"
                                "   };\r\n"
                                "};\r\n";
   EXPECT_EQ(written(group), expected);
   group->deleteObject();
}

TEST_F(SimWriterTest, DatablocksUseTheirKeyword)
{
   WriterData* data = new WriterData;
   set(data, "speed", "2.5");
   ASSERT_TRUE(data->registerObject("FastData"));
   EXPECT_EQ(written(data), "datablock WriterData(FastData) {\r\n   speed = \"2.5\";\r\n};\r\n");
}

TEST_F(SimWriterTest, SelectedOnlyAndTheFilter)
{
   SimGroup* group = new SimGroup;
   ASSERT_TRUE(group->registerObject("G"));
   SceneLike* scene = new SceneLike;
   ASSERT_TRUE(scene->registerObject("Far"));
   group->addObject(scene);
   SimObject* other = new SimObject;
   ASSERT_TRUE(other->registerObject("Near"));
   group->addObject(other);

   // Nothing is selected yet, so even the root object writes nothing.
   EXPECT_EQ(written(group, SimObject::SelectedOnly), "");
   group->setSelected(true);
   other->setSelected(true);
   EXPECT_EQ(written(group, SimObject::SelectedOnly),
             "new SimGroup(G) {\r\n   new SimObject(Near) {\r\n   };\r\n};\r\n");

   // Static, so the lambda can count in it without a capture; it is zeroed again below in case the
   // test runs twice in one process.
   static int asked = 0;
   asked = 0;
   Sim::setWriteFilter([](SimObject*, U32) {
      asked++;
      return false;
   });
   // A filter that refuses everything still leaves the group and Near in the text, as only Far is
   // put to it.
   EXPECT_EQ(written(group), "new SimGroup(G) {\r\n   new SimObject(Near) {\r\n   };\r\n};\r\n");
   EXPECT_EQ(asked, 1); // asked for the scene object only
   // NoFilter writes Far although the refusing filter is still installed.
   EXPECT_EQ(
      written(group, SimObject::NoFilter),
      "new SimGroup(G) {\r\n   new SceneLike(Far) {\r\n   };\r\n   new SimObject(Near) {\r\n   };\r\n};\r\n");
   Sim::setWriteFilter(nullptr);
   group->deleteObject();
}

TEST_F(SimWriterTest, SaveWritesAFile)
{
   SimGroup* group = new SimGroup;
   ASSERT_TRUE(group->registerObject("SavedGroup"));
   const std::string path = std::string(HW_BUILD_DIR) + "/simWriterTest.mis";
   // A file left by an earlier run must not be able to satisfy the check below.
   std::remove(path.c_str());
   const std::string id = std::to_string(group->getId());
   const char* argv[] = {"save", "", path.c_str()};
   EXPECT_STREQ(Con::execute(group, 3, argv), "1");
   // Binary, because text mode on Windows would turn CR LF into LF and the comparison would fail.
   std::ifstream in(path, std::ios::binary);
   std::stringstream text;
   text << in.rdbuf();
   EXPECT_EQ(text.str(), "//--- OBJECT WRITE BEGIN ---\r\nnew SimGroup(SavedGroup) {\r\n};\r\n"
                         "//--- OBJECT WRITE END ---\r\n");
   std::remove(path.c_str());
   EXPECT_FALSE(group->save((std::string(HW_BUILD_DIR) + "/no/such/dir/x.mis").c_str()));
}

namespace {

// Reads the target file while the object is being written into it.
class ProbeWriter : public SimObject
{
public:
   // The class is not declared to the console, so the object writes itself as its parent
   // SimObject, which is the name the test looks for.
   typedef SimObject Parent;
   // save() comes through this override, so the target is read when the save has begun but the
   // object's text is not yet out.
   void write(Stream& stream, U32 tabStop, U32 flags) override
   {
      std::ifstream in(target, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      seenDuringSave = text.str();
      Parent::write(stream, tabStop, flags);
   }
   std::string target;
   std::string seenDuringSave;
};

TEST_F(SimWriterTest, ASaveReplacesTheFileOnlyOnceItIsComplete)
{
   const hwtest::TempDir dir;
   const std::string path = dir.writeFile("mission.mis", "the old mission\n");
   ProbeWriter* probe = new ProbeWriter;
   ASSERT_TRUE(probe->registerObject("Probe"));
   probe->target = path;

   // While it is written, the old file is still whole: a kill or a full disk then loses nothing.
   ASSERT_TRUE(probe->save(path.c_str()));
   // A save straight into the target would have truncated it first, and the probe would have read
   // an empty string.
   EXPECT_EQ(probe->seenDuringSave, "the old mission\n");
   EXPECT_NE(dir.readFile("mission.mis").find("new SimObject(Probe)"), std::string::npos);
   // Nothing is left beside it.
   std::vector<std::string> names;
   for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      names.push_back(entry.path().filename().string());
   EXPECT_EQ(names, std::vector<std::string>{"mission.mis"});
   probe->deleteObject();
}

} // namespace
