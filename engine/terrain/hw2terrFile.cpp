/*
 * Reads and writes the terrain as one fixed sequence of sections, of which only the map area's
 * rows are stored, while tables in memory keep a stride of 256. The reader starts from a version
 * byte and skips sections that the version does not have; the writer emits the full current
 * layout. Both must therefore list the sections in the same order. Reading goes through a helper
 * that checks sizes and keeps the first failure's reason, and the file object is returned only
 * once every section has been read. A static object hands both functions to TerrainFile as its
 * hooks.
 */
#include "engine/terrain/hw2terrFile.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/console/console.h"
#include "engine/core/stream.h"
#include "engine/terrain/zone.h"

namespace hw2terr {

namespace {

constexpr U32 kBlock = TerrainFile::BlockSize;

// The reader's failures carry their reason; each step stops at the first one.
class Reader
{
public:
   Reader(Stream& s, std::string* error) : mStream(s), mError(error) {}

   // Returns false so that a caller can write return fail(...). Only the first reason is kept,
   // because a later one would merely follow from it; a null error pointer is allowed and drops
   // the text.
   bool fail(const std::string& why)
   {
      if (mError && mError->empty())
         *mError = why;
      return false;
   }
   bool bytes(void* data, U32 size, const char* what)
   {
      // The size is compared with the bytes left before reading, so a short section is refused
      // without a partial read.
      if (size > mStream.bytesLeft() || !mStream.read(size, data))
         return fail(std::string("the file is cut short in the ") + what);
      return true;
   }
   // Rows of the map area, each into its row of stride 256.
   template <typename T> bool rows(T* out, S32 w, S32 h, const char* what)
   {
      std::vector<T> row(static_cast<size_t>(w));
      for (S32 y = 0; y < h; y++) {
         if (!bytes(row.data(), U32(row.size() * sizeof(T)), what))
            return false;
         // Only the first w entries of each row are overwritten; those from column w on, and the
         // rows from h on, keep what the caller put there.
         std::memcpy(out + size_t(y) * kBlock, row.data(), row.size() * sizeof(T));
      }
      return true;
   }
   // A text is a U32 length followed by that many bytes, with no terminator.
   bool text(std::string* out, const char* what)
   {
      U32 length = 0;
      if (!bytes(&length, 4, what))
         return false;
      // Checked before the string is sized, so a damaged length cannot cause a huge allocation.
      if (length > mStream.bytesLeft()) {
         char buf[160];
         std::snprintf(buf, sizeof(buf), "the %s claims %u bytes but only %u are left", what, length,
                       mStream.bytesLeft());
         return fail(buf);
      }
      out->assign(length, '\0');
      return length == 0 || bytes(out->data(), length, what);
   }

   Stream& mStream;

private:
   std::string* mError;
};

void printResaveNotice()
{
   const char* stars = " ****************************************************";
   for (int i = 0; i < 3; i++)
      Con::printf("%s", stars);
   Con::printf(" PLEASE RESAVE THE TERRAIN FILE FOR THIS MISSION!  THANKS!");
   for (int i = 0; i < 3; i++)
      Con::printf("%s", stars);
}

// The map area's last column and row stand in for the far edge the file does not hold.
void copyFarEdge(TerrainFile& file)
{
   const S32 w = file.mapSizeX, h = file.mapSizeY;
   // Columns go first and rows second, so that the corner is filled too. For a 100 x 80 map,
   // column 100 copies column 99, then row 80 copies row 79 for x = 0..100, which gives (100, 80)
   // the value of (99, 79). A side of 256 has no room for an extra line and is skipped.
   if (w < S32(kBlock))
      for (S32 y = 0; y <= h && y < S32(kBlock); y++) {
         file.heights[TerrainFile::index(w, y)] = file.heights[TerrainFile::index(w - 1, y)];
         file.squares[TerrainFile::index(w, y)].cliffWord =
            file.squares[TerrainFile::index(w - 1, y)].cliffWord;
      }
   if (h < S32(kBlock))
      for (S32 x = 0; x <= w && x < S32(kBlock); x++) {
         file.heights[TerrainFile::index(x, h)] = file.heights[TerrainFile::index(x, h - 1)];
         file.squares[TerrainFile::index(x, h)].cliffWord =
            file.squares[TerrainFile::index(x, h - 1)].cliffWord;
      }
}

// A slot without a weight map counts as unpainted, and weights outside the map area are ignored.
bool slotPaintedInArea(const TerrainFile& file, U32 slot)
{
   const U8* weights = file.alphaMaps[slot].get();
   if (!weights)
      return false;
   for (S32 y = 0; y < file.mapSizeY; y++)
      for (S32 x = 0; x < file.mapSizeX; x++)
         if (weights[TerrainFile::index(x, y)])
            return true;
   return false;
}

// The counterpart of Reader::rows: w entries from each row, skipping the rest of the 256 stride.
template <typename T> bool writeRows(Stream& s, const T* data, S32 w, S32 h)
{
   bool ok = true;
   for (S32 y = 0; y < h && ok; y++)
      ok = s.write(U32(size_t(w) * sizeof(T)), data + size_t(y) * kBlock);
   return ok;
}

bool writeText(Stream& s, const std::string& text)
{
   const U32 length = U32(text.size());
   return s.write(length) && (length == 0 || s.write(length, text.data()));
}

// The constructor of the static object below sets the hooks during static initialisation, so no
// other code has to call it.
struct InstallHooks
{
   InstallHooks()
   {
      TerrainFile::setReadHook(&ReadTerrainFile);
      TerrainFile::setWriteHook(&WriteTerrainFile);
   }
} gInstallHooks;

} // namespace

std::shared_ptr<TerrainFile> ReadTerrainFile(Stream& stream, std::string* error)
{
   Reader in(stream, error);
   U8 version = 0;
   if (!stream.read(&version)) {
      in.fail("the file is empty");
      return nullptr;
   }
   if (version < 1 || version > TerrainFileVersion) {
      char buf[96];
      std::snprintf(buf, sizeof(buf), "unsupported terrain file version %u (this reader knows 1 to %u)",
                    version, U32(TerrainFileVersion));
      in.fail(buf);
      return nullptr;
   }
   if (version < TerrainFileVersion)
      printResaveNotice();

   auto file = std::make_shared<TerrainFile>();
   if (version >= 4) {
      U8 size[2];
      if (!in.bytes(size, 2, "map size"))
         return nullptr;
      // A side of 256 does not fit in a byte and is stored as 0. Files before version 4 hold no
      // size and keep the one a new TerrainFile starts with.
      file->mapSizeX = size[0] ? size[0] : S32(kBlock);
      file->mapSizeY = size[1] ? size[1] : S32(kBlock);
   }
   const S32 w = file->mapSizeX, h = file->mapSizeY;

   if (!in.rows(file->heights, w, h, "heights"))
      return nullptr;
   std::vector<U8> materialBytes(TerrainFile::PointCount, 0);
   if (!in.rows(materialBytes.data(), w, h, "materials"))
      return nullptr;
   for (U32 i = 0; i < TerrainFile::PointCount; i++) {
      // One byte holds two things: the low three bits are the material slot, and the ModifiedFlag
      // bit goes into the flags.
      file->baseMaterials[i] = materialBytes[i] & 0x7;
      file->materials[i].flags = materialBytes[i] & TerrainFile::ModifiedFlag;
      file->materials[i].index = 0;
   }

   // Empty names are dropped and the named slots packed to the front.
   U32 named = 0;
   // Maps each slot number in the file to its packed slot, 0xFF for an empty name. Names "grass",
   // "", "rock" give 0, 0xFF, 1, so a point with material 2 ends up with 1, and one with material
   // 1 falls back to 0.
   U8 slotOf[TerrainFile::MaterialCount];
   for (U32 i = 0; i < TerrainFile::MaterialCount; i++) {
      char name[256];
      if (!stream.readString(name) || !stream.isOk()) {
         in.fail("the file is cut short in the material names");
         return nullptr;
      }
      slotOf[i] = 0xFF;
      if (name[0]) {
         slotOf[i] = U8(named);
         file->materialNames[named++] = name;
      }
   }
   for (U32 i = 0; i < TerrainFile::PointCount; i++) {
      const U8 packed = slotOf[file->baseMaterials[i]];
      file->baseMaterials[i] = packed == 0xFF ? 0 : packed;
   }

   // Version 1 has no blend weights, so each point gets full weight in the map of its own base
   // material.
   if (version == 1) {
      for (U32 i = 0; i < TerrainFile::PointCount; i++)
         file->getAlphaMap(file->baseMaterials[i])[i] = 255;
   } else {
      // Weight maps are stored for named slots only, in slot order, so the packed number matches
      // the order in the file.
      for (U32 slot = 0; slot < named; slot++) {
         U8* weights = file->getAlphaMap(slot);
         if (!in.rows(weights, w, h, "blend weights"))
            return nullptr;
         if (slot != 0)
            continue;
         // Outside the map area the first material covers everything.
         for (S32 y = 0; y < S32(kBlock); y++)
            for (S32 x = (y < h ? w : 0); x < S32(kBlock); x++)
               weights[TerrainFile::index(x, y)] = 255;
      }
   }

   if (version >= 3 && (!in.text(&file->textureScript, "texture script") ||
                        !in.text(&file->heightfieldScript, "heightfield script")))
      return nullptr;

   TerrainZoneList* zones = GetZoneList(file.get());
   if (version >= 6 && !zones->Read(stream)) {
      in.fail("the zone list is damaged or cut short");
      return nullptr;
   }

   zones->FillSquares(*file);
   // Cleared after FillSquares, so that files before version 5 end up with detail set 0
   // everywhere.
   for (U32 i = 0; i < TerrainFile::PointCount; i++)
      file->squares[i].detailSet = 0;

   if (version >= 5) {
      std::vector<U8> sets(TerrainFile::PointCount, 0);
      if (!in.rows(sets.data(), w, h, "detail tile sets"))
         return nullptr;
      for (U32 i = 0; i < TerrainFile::PointCount; i++)
         file->squares[i].detailSet = sets[i];
   }
   // The sections do not follow the order of their versions: cliff words (8) come before detail
   // probabilities (7). Sorting these checks would misread the file.
   if (version >= 8) {
      std::vector<U16> cliffs(TerrainFile::PointCount, 0);
      if (!in.rows(cliffs.data(), w, h, "cliff words"))
         return nullptr;
      for (U32 i = 0; i < TerrainFile::PointCount; i++)
         file->squares[i].cliffWord = cliffs[i];
   }
   if (version >= 7 &&
       !in.bytes(file->detailProbabilities, sizeof(file->detailProbabilities), "detail probabilities"))
      return nullptr;

   // Must follow the cliff words: that step writes 0 to squares outside the map area and would
   // wipe the copied edge.
   copyFarEdge(*file);
   file->buildGridMap();
   return file;
}

bool WriteTerrainFile(TerrainFile& file, Stream& s)
{
   const S32 w = file.mapSizeX, h = file.mapSizeY;
   // The cast turns a side of 256 into 0, which the reader turns back. Every later step is chained
   // on ok, so writing stops at the first failure.
   bool ok = s.write(U8(TerrainFileVersion)) && s.write(U8(w)) && s.write(U8(h));
   ok = ok && writeRows(s, file.heights, w, h);
   std::vector<U8> materialBytes(TerrainFile::PointCount);
   for (U32 i = 0; i < TerrainFile::PointCount; i++)
      materialBytes[i] =
         U8((file.baseMaterials[i] & 0x7) | (file.materials[i].flags & TerrainFile::ModifiedFlag));
   ok = ok && writeRows(s, materialBytes.data(), w, h);

   // This also protects the weight maps written below: a slot with no map loses its name here, so
   // a slot that is still named has a map to write.
   for (U32 slot = 0; slot < TerrainFile::MaterialCount; slot++)
      if (!file.materialNames[slot].empty() && !slotPaintedInArea(file, slot))
         file.materialNames[slot].clear();
   // Empty names are written too, because the material bytes above still use the unpacked slot
   // numbers and the reader needs each name at its old position.
   for (U32 slot = 0; slot < TerrainFile::MaterialCount && ok; slot++)
      ok = s.writeString(file.materialNames[slot].c_str());
   for (U32 slot = 0; slot < TerrainFile::MaterialCount && ok; slot++)
      if (!file.materialNames[slot].empty())
         ok = writeRows(s, file.alphaMaps[slot].get(), w, h);

   ok = ok && writeText(s, file.textureScript) && writeText(s, file.heightfieldScript);
   ok = ok && GetZoneList(&file)->Write(s);

   std::vector<U8> sets(TerrainFile::PointCount);
   std::vector<U16> cliffs(TerrainFile::PointCount);
   for (U32 i = 0; i < TerrainFile::PointCount; i++) {
      sets[i] = file.squares[i].detailSet;
      cliffs[i] = file.squares[i].cliffWord;
   }
   ok = ok && writeRows(s, sets.data(), w, h) && writeRows(s, cliffs.data(), w, h);
   ok = ok && s.write(U32(sizeof(file.detailProbabilities)), file.detailProbabilities);
   return ok && s.isOk();
}

} // namespace hw2terr
