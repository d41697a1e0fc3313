// The version 8 terrain file: its exact bytes, the older layouts it still reads, and the
// damaged files it refuses.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/memStream.h"
#include "engine/terrain/hw2terrFile.h"
#include "engine/terrain/zone.h"

namespace {

// Little-endian bytes, built by hand.
struct Bytes
{
   // A string serves as the byte buffer. It may hold zero bytes, so its size counts and not a
   // terminator.
   std::string b;
   // Only the low byte of the value is kept. Each appender returns the object itself, so that a
   // record can be written as one chain.
   Bytes& u8(U32 v)
   {
      b.push_back(char(v));
      return *this;
   }
   // The low byte goes first: 100 becomes 64 00 in hexadecimal. The 32-bit form builds on this
   // with the low half first.
   Bytes& u16(U32 v) { return u8(v & 0xFF).u8(v >> 8); }
   Bytes& u32(U32 v) { return u16(v & 0xFFFF).u16(v >> 16); }
   // One length byte and then the text, so at most 255 characters fit. An empty string is a single
   // zero byte.
   Bytes& str(const std::string& s)
   {
      u8(U32(s.size()));
      b += s;
      return *this;
   }
   // No length is written here. Texts with a 32-bit length put it in front with a separate call.
   Bytes& raw(const std::string& s)
   {
      b += s;
      return *this;
   }
};

// A 3 x 2 map: heights 100 + x + 10y, material slot 1 at (2, 1) with the modified flag,
// "grass" painted everywhere and "rock" at (2, 1); one zone; detail sets and cliff words.
std::shared_ptr<TerrainFile> makeSmall()
{
   auto f = std::make_shared<TerrainFile>();
   f->mapSizeX = 3;
   f->mapSizeY = 2;
   for (S32 y = 0; y < 2; y++)
      for (S32 x = 0; x < 3; x++) {
         // The map's cells are not packed together in the arrays. The index places them inside a
         // larger block, which is why cells outside the map can hold values too.
         const U32 i = TerrainFile::index(x, y);
         f->heights[i] = U16(100 + x + 10 * y);
         f->getAlphaMap(0)[i] = 255;
         f->squares[i].detailSet = U8(x + y);
         // Each cell gets a word of its own, such as 0x21 at (2, 1), so a swapped row or column
         // shows up in the bytes.
         f->squares[i].cliffWord = U16(0x10 * x + y);
      }
   f->heights[TerrainFile::index(200, 200)] = 7; // outside the map: not written
   f->materialNames[0] = "grass";
   f->materialNames[1] = "rock";
   f->getAlphaMap(1)[TerrainFile::index(2, 1)] = 9;
   f->baseMaterials[TerrainFile::index(2, 1)] = 1;
   // The empty flag is set on purpose: it must not reach the file, and the material read back
   // carries the modified flag alone.
   f->materials[TerrainFile::index(2, 1)].flags = TerrainFile::ModifiedFlag | TerrainFile::EmptyFlag;
   f->textureScript = "tex";
   TerrainZone* zone = hw2terr::GetZoneList(f.get())->CreateZone("Town");
   zone->AddSquare(1, 0);
   zone->AddSquare(2, 1);
   // This is the last value of the last detail set and so the very last byte of the file, which
   // shows that the table is written to its end.
   f->detailProbabilities[7][4] = 9;
   return f;
}

// Built without the writer, so that the layout is pinned from outside. The same bytes later serve
// as the good file from which the damaged ones are cut, and the offsets used there depend on the
// order here.
std::string expectedSmall()
{
   Bytes e;
   e.u8(8).u8(3).u8(2);
   for (U32 h : {100, 101, 102, 110, 111, 112})
      e.u16(h);
   // A material byte holds the slot number with the modified flag in its top bit: slot 1 with the
   // flag is 0x81.
   for (U32 m : {0, 0, 0, 0, 0, 0x81})
      e.u8(m);
   e.str("grass").str("rock");
   // There are eight name slots, and each unused one still takes its zero length byte.
   for (int i = 0; i < 6; i++)
      e.str("");
   // An alpha map follows for each named slot and for no other, one byte per map cell: grass is
   // 255 in all six, rock is 9 in the last cell only.
   e.raw(std::string(6, char(255)));
   e.raw(std::string(5, '\0')).u8(9);
   // The texture script comes first and the heightfield script second, each behind a 32-bit
   // length. The second is empty here.
   e.u32(3).raw("tex").u32(0);
   // The zone name fills a fixed field of 30 bytes, 4 letters and 26 zeros. The number of squares
   // follows, then one x and one y byte for each square.
   e.u32(1).u32(0).raw("Town").raw(std::string(26, '\0')).u32(2).u8(1).u8(0).u8(2).u8(1);
   for (U32 d : {0, 1, 2, 1, 2, 3})
      e.u8(d);
   for (U32 c : {0x00, 0x10, 0x20, 0x01, 0x11, 0x21})
      e.u16(c);
   // Eight sets of five bytes make the last 40 bytes of the file.
   for (int g = 0; g < 8; g++)
      e.u8(80).u8(5).u8(5).u8(5).u8(g == 7 ? 9 : 5);
   return e.b;
}

// The file is taken by plain reference because writing can change it: a slot that is painted
// nowhere in the map loses its name in memory as well.
std::string write(TerrainFile& f)
{
   MemStream s;
   EXPECT_TRUE(hw2terr::WriteTerrainFile(f, s));
   // The size is passed explicitly, as the data is full of zero bytes that would end a C string.
   return std::string((const char*)s.getBuffer(), s.getStreamSize());
}

// A refused file comes back as null with the reason in the error text. Callers that only care
// about the refusal can leave the error out.
std::shared_ptr<TerrainFile> read(const std::string& bytes, std::string* error = nullptr)
{
   MemStream s(bytes.data(), U32(bytes.size()));
   std::string why;
   auto f = hw2terr::ReadTerrainFile(s, &why);
   if (error)
      *error = why;
   return f;
}

// The layout of an older version (1 to 7) of the small map, for the reader's sake.
std::string olderSmall(U32 version)
{
   Bytes e;
   e.u8(version);
   // Before version 4 the file has no size bytes and holds the whole 256 x 256 block, so the small
   // map then occupies one corner and the rest is zero.
   const U32 w = version >= 4 ? 3 : 256, h = version >= 4 ? 2 : 256;
   if (version >= 4)
      e.u8(3).u8(2);
   for (U32 y = 0; y < h; y++)
      for (U32 x = 0; x < w; x++)
         e.u16(x < 3 && y < 2 ? 100 + x + 10 * y : 0);
   for (U32 i = 0; i < w * h; i++)
      e.u8(0);
   // The first slot is left blank and grass stands in the second, to see that the reader closes
   // the gap and puts grass in slot 0.
   e.str("").str("grass");
   for (int i = 0; i < 6; i++)
      e.str("");
   // Only one slot is named, so there is one alpha map. Version 1 has none at all, and its ground
   // then reads as fully covered, 255.
   if (version >= 2)
      e.raw(std::string(w * h, char(200)));
   if (version >= 3)
      e.u32(0).u32(2).raw("hf");
   // One zone with the single square (0, 1), which the test looks up again on the map side.
   if (version >= 6)
      e.u32(1).u32(4).raw("Lake").raw(std::string(26, '\0')).u32(1).u8(0).u8(1);
   if (version >= 5)
      for (U32 i = 0; i < w * h; i++)
         e.u8(3);
   // All 40 probabilities are 20, so they cannot be mistaken for the 80 that a file without this
   // part reads as.
   if (version >= 7)
      e.raw(std::string(40, char(20)));
   return e.b;
}

} // namespace

TEST(TerrainFileV8, WritesTheMapAreaByteForByte)
{
   auto f = makeSmall();
   EXPECT_EQ(write(*f), expectedSmall());
}

TEST(TerrainFileV8, ReadsBackWhatItWrote)
{
   auto f = makeSmall();
   const std::string bytes = write(*f);
   std::string error;
   auto back = read(bytes, &error);
   ASSERT_NE(back, nullptr) << error;
   EXPECT_EQ(back->mapSizeX, 3);
   EXPECT_EQ(back->mapSizeY, 2);
   EXPECT_EQ(back->heights[TerrainFile::index(2, 1)], 112);
   // The 7 stored there in memory lies outside the map, so it was never written and reads as 0.
   EXPECT_EQ(back->heights[TerrainFile::index(200, 200)], 0);
   // The far edge takes the last column and row.
   EXPECT_EQ(back->heights[TerrainFile::index(3, 1)], 112);
   // The corner beyond both edges takes the last cell of the map, (2, 1).
   EXPECT_EQ(back->heights[TerrainFile::index(3, 2)], 112);
   // The cliff words are carried over the edge like the heights: (3, 0) repeats the 0x20 of (2,
   // 0).
   EXPECT_EQ(back->squares[TerrainFile::index(3, 0)].cliffWord, 0x20);
   EXPECT_EQ(back->baseMaterials[TerrainFile::index(2, 1)], 1);
   EXPECT_EQ(back->materials[TerrainFile::index(2, 1)].flags, TerrainFile::ModifiedFlag);
   EXPECT_EQ(back->materialNames[1], "rock");
   EXPECT_EQ(back->getAlphaMap(1)[TerrainFile::index(2, 1)], 9);
   // Outside the map the first material covers the ground.
   EXPECT_EQ(back->getAlphaMap(0)[TerrainFile::index(3, 0)], 255);
   EXPECT_EQ(back->getAlphaMap(0)[TerrainFile::index(0, 2)], 255);
   EXPECT_EQ(back->textureScript, "tex");
   EXPECT_EQ(back->squares[TerrainFile::index(2, 1)].detailSet, 3);
   EXPECT_EQ(back->squares[TerrainFile::index(1, 1)].cliffWord, 0x11);
   EXPECT_EQ(back->detailProbabilities[7][4], 9);
   // The file lists squares under their zone. The reader must also enter the zone in each square,
   // and this checks that reverse link.
   ASSERT_EQ(back->squares[TerrainFile::index(2, 1)].zones.size(), 1u);
   // Zone names are matched without regard to case: the zone was created as Town.
   EXPECT_EQ(hw2terr::GetZoneList(back.get())->FindByName("town")->squares.size(), 2u);
   // The copy in memory differs from the first file outside the map, but none of that may reach
   // the bytes.
   EXPECT_EQ(write(*back), bytes);
}

TEST(TerrainFileV8, ASlotPaintedNowhereInTheMapIsDropped)
{
   auto f = makeSmall();
   f->materialNames[2] = "sand";
   f->getAlphaMap(2)[TerrainFile::index(100, 100)] = 50; // outside the map only
   f->materialNames[3] = "snow";
   f->getAlphaMap(3)[TerrainFile::index(0, 0)] = 1;
   const std::string bytes = write(*f);
   // The writer clears the name in the file it was given, not only in its output.
   EXPECT_EQ(f->materialNames[2], "");
   auto back = read(bytes);
   ASSERT_NE(back, nullptr);
   // The slots close up when sand is dropped, so snow moves from slot 3 to slot 2 and its alpha
   // map moves with it.
   EXPECT_EQ(back->materialNames[2], "snow");
   EXPECT_EQ(back->getAlphaMap(2)[0], 1);
}

TEST(TerrainFileV8, AFullWidthMapIsWrittenAsZero)
{
   auto f = TerrainFile::createFlat(1.0f);
   // The size is stored in one byte, which 256 does not fit, so 0 stands for the full width and
   // must be read back as 256.
   const std::string bytes = write(*f);
   EXPECT_EQ(bytes[1], 0);
   EXPECT_EQ(bytes[2], 0);
   auto back = read(bytes);
   ASSERT_NE(back, nullptr);
   EXPECT_EQ(back->mapSizeX, 256);
   EXPECT_FLOAT_EQ(back->getHeight(255, 255), 1.0f);
}

TEST(TerrainFileV8, OlderVersionsReadWithTheirParts)
{
   // Each expectation below names the version from which a part is present and the default that
   // applies before it. No layout up to 7 holds cliff words, so they are zero throughout.
   for (U32 version = 1; version <= 7; version++) {
      SCOPED_TRACE(version);
      std::string error;
      auto f = read(olderSmall(version), &error);
      ASSERT_NE(f, nullptr) << error;
      EXPECT_EQ(f->mapSizeX, version >= 4 ? 3 : 256);
      EXPECT_EQ(f->heights[TerrainFile::index(2, 1)], 112);
      EXPECT_EQ(f->materialNames[0], "grass");
      EXPECT_EQ(f->getAlphaMap(0)[TerrainFile::index(1, 1)], version >= 2 ? 200 : 255);
      EXPECT_EQ(f->heightfieldScript, version >= 3 ? "hf" : "");
      EXPECT_EQ(hw2terr::GetZoneList(f.get())->zones.size(), version >= 6 ? 1u : 0u);
      EXPECT_EQ(f->squares[TerrainFile::index(0, 1)].zones.size(), version >= 6 ? 1u : 0u);
      EXPECT_EQ(f->squares[TerrainFile::index(1, 1)].detailSet, version >= 5 ? 3 : 0);
      EXPECT_EQ(f->squares[TerrainFile::index(1, 1)].cliffWord, 0);
      EXPECT_EQ(f->detailProbabilities[3][0], version >= 7 ? 20 : 80);
   }
}

TEST(TerrainFileV8, TruncatedAndHugeCountFilesAreRefused)
{
   const std::string good = expectedSmall();
   // The zone count stands 8 bytes before the name: 4 for the count itself and 4 for the word that
   // follows it.
   const size_t zoneAt = good.find("Town") - 8;
   const std::string hugeZones =
      good.substr(0, zoneAt) + std::string("\xff\xff\xff\x7f", 4) + good.substr(zoneAt + 4);
   // From the zone count to the square count are 4 + 4 + 30 = 38 bytes, the last 30 being the name
   // field.
   const std::string hugeSquares =
      good.substr(0, zoneAt + 38) + std::string("\xff\xff\xff\x7f", 4) + good.substr(zoneAt + 42);
   // The script's 32-bit length stands directly before its text. All three patches write
   // 0x7FFFFFFF, a count that the remaining bytes cannot possibly fill.
   const size_t scriptAt = good.find("tex") - 4;
   const std::string hugeScript =
      good.substr(0, scriptAt) + std::string("\xff\xff\xff\x7f", 4) + good.substr(scriptAt + 4);
   // The error is matched as a part of the message, which pins the section that failed and leaves
   // the rest of the wording free. The last 52 bytes are 12 of cliff words and 40 of
   // probabilities, so cutting 45 ends inside the cliff words.
   const struct
   {
      const char* what;
      std::string bytes;
      const char* error;
   } cases[] = {
      {"empty", "", "empty"},
      {"version 9", std::string(1, char(9)) + good.substr(1), "unsupported terrain file version 9"},
      {"no map size", good.substr(0, 2), "map size"},
      {"cut in the heights", good.substr(0, 6), "heights"},
      {"huge zone count", hugeZones, "zone list"},
      {"huge square count", hugeSquares, "zone list"},
      {"huge script", hugeScript, "texture script claims"},
      {"cut in the cliff words", good.substr(0, good.size() - 45), "cliff words"},
      {"cut in the probabilities", good.substr(0, good.size() - 1), "detail probabilities"},
   };
   for (const auto& c : cases) {
      std::string error;
      EXPECT_EQ(read(c.bytes, &error), nullptr) << c.what;
      EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
   }
   // Every shorter prefix of a good file is refused.
   for (size_t n = 0; n < good.size(); n++)
      EXPECT_EQ(read(good.substr(0, n)), nullptr) << n;
   // The whole file must still be accepted, or the refusals above would prove nothing about the
   // cuts.
   EXPECT_NE(read(good), nullptr);
}
