/*
 * Gives the shape tests their models, a script runner and a save stream they can inspect. SetUp
 * writes three shape texts into a temporary folder, and run() puts the resulting paths into a
 * script before evaluating it, so shapes go through the normal loading path from disk. The stream
 * appends at the end and reads from its own position, which lets a test save, alter the bytes and
 * load again from one object. Once a read has failed, its status stays bad.
 */
#pragma once
// A fresh console per test, with a folder of small shape files and a save stream in memory.

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/saveStream.h"
#include "engine/ts/tsShapeCache.h"
#include "tests/engine/console/registryFixture.h"
#include "tests/engine/scene/worldTestSupport.h"

namespace shapeTest {

// A house: LOS box 4 x 4 x 3 on the ground, a door node, a mount point, three sequences.
inline const char* houseShape()
{
   // Tests rely on the order and the lengths of the sequences: root is 0, ambient is 1 and lasts 2
   // s, open is 2 and lasts 0.5 s. Mount node 7 sits off centre at (1, 1, 1), so a mount that
   // ignored the node would show.
   return "hwshape 1\n"
          "bounds -2 -2 0 2 2 3\n"
          "material base.wall\n"
          "node root - 0 0 0\n"
          "node door root 0 -2 0\n"
          "node mount0 root 0 0 3\n"
          "node mount7 root 1 1 1\n"
          "detail high 2\n"
          "detail los 0 los\n"
          "box high root -2 -2 0 2 2 3 base.wall\n"
          "box los root -2 -2 0 2 2 3\n"
          "sequence root 1 cyclic 1\n"
          "sequence ambient 2 cyclic 2\n"
          "key ambient door 0 0 -2 0\n"
          "key ambient door 1 0 -2 0.5\n"
          "sequence open 0.5 once 2\n"
          "key open door 0 0 -2 0\n"
          "key open door 1 0 -2 0 0 0 1 90\n"
          "end\n";
}

// Only a collision detail: no line-of-sight casts.
inline const char* crateShape()
{
   return "hwshape 1\n"
          "bounds -1 -1 0 1 1 1\n"
          "node root - 0 0 0\n"
          "detail collision 0 collision\n"
          "box collision root -1 -1 0 1 1 1\n"
          "end\n";
}

inline const char* toolShape()
{
   // No line-of-sight or collision detail is needed, as the tests only mount this shape and never
   // cast a ray at it.
   return "hwshape 1\n"
          "bounds -0.1 -0.1 -0.1 0.1 0.1 0.1\n"
          "material base.iron\n"
          "node root - 0 0 0\n"
          "detail high 1\n"
          "box high root -0.1 -0.1 -0.1 0.1 0.1 0.1 base.iron\n"
          "end\n";
}

// The engine's save stream over bytes in memory, little-endian like the game's file stream.
class MemorySaveStream : public SaveStream
{
public:
   // Public so that tests can measure the record, cut it short or overwrite single fields.
   std::vector<unsigned char> bytes;
   size_t readPos = 0;
   bool ok = true;

   bool writeBool(bool v) override { return put(v ? "\1" : "\0", 1); }
   bool writeInt(S32 v) override { return put(&v, 4); }
   bool writeFloat(F32 v) override { return put(&v, 4); }
   // The closing zero is written as well, since readString uses it to find the end.
   bool writeString(const char* t) override { return put(t, std::strlen(t) + 1); }
   bool readBool(bool& v) override
   {
      unsigned char b = 0;
      const bool r = get(&b, 1);
      v = b != 0;
      return r;
   }
   bool readInt(S32& v) override { return get(&v, 4); }
   bool readFloat(F32& v) override { return get(&v, 4); }
   bool readString(char* buffer, U32 size) override
   {
      U32 n = 0;
      unsigned char c = 0;
      // Characters that do not fit are still consumed, so the next field is read from the right
      // place. With a size of 4, "abcdef" is stored as "abc" and all seven bytes are passed.
      while (get(&c, 1) && c)
         if (n + 1 < size)
            buffer[n++] = (char)c;
      if (size)
         buffer[n] = 0;
      return ok;
   }
   bool writeMarker() override
   {
      // A marker holds its own offset: one written after 60 bytes contains 60.
      const S32 before = S32(bytes.size());
      return put(&before, 4);
   }
   bool checkMarker() override
   {
      // The position has to be taken before get() moves it. The two agree only if the reader has
      // consumed exactly as much as the writer wrote before the marker.
      const S32 before = S32(readPos);
      S32 marker = 0;
      return get(&marker, 4) && marker == before;
   }
   bool countFits(S32 count, S32 elementSize) const override
   {
      // The product is formed in 64 bits, because a damaged count such as 0x40000000 times 4 would
      // overflow 32 bits and could seem to fit.
      return count >= 0 && S64(count) * elementSize <= S64(bytes.size() - readPos);
   }
   bool isOK() const override { return ok; }

private:
   bool put(const void* p, size_t n)
   {
      const unsigned char* c = static_cast<const unsigned char*>(p);
      bytes.insert(bytes.end(), c, c + n);
      return true;
   }
   bool get(void* p, size_t n)
   {
      // A short read takes nothing: the position stays, the target is zeroed so the caller never
      // sees leftover values, and ok remains false from then on.
      if (readPos + n > bytes.size()) {
         ok = false;
         std::memset(p, 0, n);
         return false;
      }
      std::memcpy(p, bytes.data() + readPos, n);
      readPos += n;
      return true;
   }
};

class ShapeTest : public registryTest::RegistryTest
{
protected:
   void SetUp() override
   {
      RegistryTest::SetUp();
      house = dir.writeFile("house.dts", houseShape());
      crate = dir.writeFile("crate.dts", crateShape());
      tool = dir.writeFile("tool.dts", toolShape());
   }
   void TearDown() override
   {
      RegistryTest::TearDown();
      // Purged last, after the registry has been torn down, so that no shape cached in one test
      // carries over into the next.
      TSShapeCache::purge();
   }
   // Runs script text with the file paths put in for HOUSE, CRATE and TOOL.
   const char* run(std::string text)
   {
      // The search is case-sensitive, so names such as HouseData and ToolImage pass through
      // unchanged.
      replaceAll(text, "HOUSE", house);
      replaceAll(text, "CRATE", crate);
      replaceAll(text, "TOOL", tool);
      return Con::evaluate(text.c_str());
   }

   hwtest::TempDir dir;
   std::string house, crate, tool;

private:
   static void replaceAll(std::string& s, const std::string& from, const std::string& to)
   {
      // The search goes on behind the inserted path. A path that itself contained the word would
      // otherwise be replaced again without end.
      for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
         s.replace(at, from.size(), to);
   }
};

} // namespace shapeTest
