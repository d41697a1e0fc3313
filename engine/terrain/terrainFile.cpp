/*
 * Stores a terrain's grid data, edits it point by point and converts it to and from bytes. Loading
 * runs from loadCached through loadFile to read, which hands the stream to the installed read hook
 * or else to readEngineLayout; save goes through write in the same way. The two hooks and the
 * table of live files are shared by the whole process. The height ranges in squares are derived
 * from heights, so code that changes heights must call updateGridMap or buildGridMap afterwards.
 */
#include "engine/terrain/terrainFile.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

#include "engine/core/crc.h"
#include "engine/core/fileStream.h"
#include "engine/core/memStream.h"
#include "engine/core/memory.h"
#include "engine/core/stringFunctions.h"
#include "engine/platform/platformFiles.h"

namespace {

// Null means the engine's own reader or writer is used.
TerrainFile::ReadHook gReadHook = nullptr;
TerrainFile::WriteHook gWriteHook = nullptr;

// Each detail group starts with this row; its five values add up to 100.
constexpr U8 kDefaultProbabilities[TerrainFile::DetailProbabilities] = {80, 5, 5, 5, 5};

// Brings a coordinate into 0..255: -3 becomes 0 and 256 becomes 255.
S32 clampPoint(S32 v)
{
   return v < 0 ? 0 : (v > (S32)TerrainFile::BlockMask ? (S32)TerrainFile::BlockMask : v);
}

} // namespace

TerrainFile::TerrainFile()
{
   // heights and baseMaterials have no initialisers in the class, so they are cleared here;
   // materials and squares clear themselves.
   std::memset(heights, 0, sizeof(heights));
   std::memset(baseMaterials, 0, sizeof(baseMaterials));
   for (U32 g = 0; g < DetailGroups; g++)
      std::memcpy(detailProbabilities[g], kDefaultProbabilities, DetailProbabilities);
}

TerrainFile::~TerrainFile() = default;

U16 TerrainFile::floatToFixed(F32 metres)
{
   // Written as a negated test so that NaN, as well as zero and negative heights, gives 0.
   if (!(metres > 0.0f))
      return 0;
   // Adding 0.5 before the cast cuts off the fraction rounds to the nearest 1/32 m: 10.02 m gives
   // 321.14, stored as 321, which reads back as 10.03125 m. The limit is tested while the value is
   // still a float, because casting one too large for U16 is undefined.
   const F32 fixed = metres * 32.0f + 0.5f;
   return fixed >= 65535.0f ? U16(65535) : U16(fixed);
}

U16 TerrainFile::getFixedHeight(S32 x, S32 y) const
{
   // The clamp must come before index(), whose mask would wrap x = 256 round to column 0 on the
   // opposite edge.
   return heights[index(clampPoint(x), clampPoint(y))];
}

F32 TerrainFile::getHeight(S32 x, S32 y) const
{
   return fixedToFloat(getFixedHeight(x, y));
}

void TerrainFile::setHeight(S32 x, S32 y, F32 metres)
{
   // Unlike reads, writes outside the block are dropped rather than clamped, so an edit that
   // overruns the edge can't alter the border points. The squares' height ranges are left as they
   // were.
   if (x < 0 || y < 0 || x > (S32)BlockMask || y > (S32)BlockMask)
      return;
   heights[index(x, y)] = floatToFixed(metres);
}

bool TerrainFile::isEmpty(S32 x, S32 y) const
{
   // Outside the block there are no holes, so the answer is false.
   if (x < 0 || y < 0 || x > (S32)BlockMask || y > (S32)BlockMask)
      return false;
   return (materials[index(x, y)].flags & EmptyFlag) != 0;
}

void TerrainFile::setEmpty(S32 x, S32 y, bool empty)
{
   if (x < 0 || y < 0 || x > (S32)BlockMask || y > (S32)BlockMask)
      return;
   U8& flags = materials[index(x, y)].flags;
   // Only the hole bit changes; ModifiedFlag in the same byte is kept.
   flags = empty ? U8(flags | EmptyFlag) : U8(flags & ~EmptyFlag);
}

U8* TerrainFile::getAlphaMap(U32 slot)
{
   if (slot >= MaterialCount)
      return nullptr;
   // Made on first request, so a slot nobody asks for stays null. The file keeps ownership of the
   // returned array.
   if (!alphaMaps[slot]) {
      alphaMaps[slot].reset(hwNew U8[PointCount]);
      std::memset(alphaMaps[slot].get(), 0, PointCount);
   }
   return alphaMaps[slot].get();
}

void TerrainFile::buildGridMap()
{
   updateGridMap(Point2I(0, 0), Point2I(BlockMask, BlockMask));
}

void TerrainFile::updateGridMap(const Point2I& minPt, const Point2I& maxPt)
{
   // A changed point touches the squares on both sides of it.
   const S32 x0 = clampPoint(getMin(minPt.x, maxPt.x) - 1);
   // Point (10, 10) is a corner of squares (9, 9) to (10, 10), hence the extra square on the low
   // side only. The two corners may be given in either order.
   const S32 y0 = clampPoint(getMin(minPt.y, maxPt.y) - 1);
   const S32 x1 = clampPoint(getMax(minPt.x, maxPt.x));
   const S32 y1 = clampPoint(getMax(minPt.y, maxPt.y));
   for (S32 y = y0; y <= y1; y++)
      for (S32 x = x0; x <= x1; x++) {
         // In the last row and column the + 1 reads are clamped, so those squares take their range
         // from the stored edge points alone.
         const U16 h[4] = {getFixedHeight(x, y), getFixedHeight(x + 1, y), getFixedHeight(x, y + 1),
                           getFixedHeight(x + 1, y + 1)};
         GridSquare& sq = squares[index(x, y)];
         sq.minHeight = getMin(getMin(h[0], h[1]), getMin(h[2], h[3]));
         sq.maxHeight = getMax(getMax(h[0], h[1]), getMax(h[2], h[3]));
      }
}

U32 TerrainFile::computeDataCheckValue() const
{
   // The first CRC seeds the second, giving one value over both arrays. Names, blend weights and
   // hole flags don't affect it.
   U32 crc = calculateCRC(heights, sizeof(heights));
   return calculateCRC(baseMaterials, sizeof(baseMaterials), crc);
}

//------------------------------------------------------------------------------------------
// Building

std::shared_ptr<TerrainFile> TerrainFile::createFlat(F32 metres)
{
   auto file = std::make_shared<TerrainFile>();
   const U16 h = floatToFixed(metres);
   for (U32 i = 0; i < PointCount; i++)
      file->heights[i] = h;
   file->materialNames[0] = "default";
   // The constructor left every base material at slot 0, so that slot gets full weight everywhere
   // to match.
   std::memset(file->getAlphaMap(0), 255, PointCount);
   file->buildGridMap();
   file->checkValue = file->computeDataCheckValue();
   return file;
}

std::shared_ptr<TerrainFile> TerrainFile::createFromHeights(const F32* metres)
{
   // Supplies the default material and its weights; null input leaves the terrain flat at 0 m. The
   // ranges and check value are computed again below because the heights have changed.
   auto file = createFlat(0.0f);
   if (metres)
      for (U32 i = 0; i < PointCount; i++)
         file->heights[i] = floatToFixed(metres[i]);
   file->buildGridMap();
   file->checkValue = file->computeDataCheckValue();
   return file;
}

//------------------------------------------------------------------------------------------
// The engine's layout

namespace {

bool readBlock(Stream& s, void* data, U32 size, const char* what, std::string* error)
{
   if (s.read(size, data))
      return true;
   if (error)
      *error = std::string("the file is cut short in the ") + what;
   return false;
}

bool readText(Stream& s, std::string* out, const char* what, std::string* error)
{
   U32 length = 0;
   if (!readBlock(s, &length, 4, what, error))
      return false;
   // Tested before the string is sized, so a damaged length can't trigger a huge allocation.
   if (length > s.bytesLeft()) {
      if (error) {
         char buf[160];
         dSprintf(buf, sizeof(buf), "the %s claims %u bytes but only %u are left", what, length,
                  s.bytesLeft());
         *error = buf;
      }
      return false;
   }
   out->assign(length, '\0');
   return length == 0 || readBlock(s, out->data(), length, what, error);
}

bool writeText(Stream& s, const std::string& text)
{
   const U32 length = (U32)text.size();
   return s.write(length) && (length == 0 || s.write(length, text.data()));
}

} // namespace

std::shared_ptr<TerrainFile> TerrainFile::readEngineLayout(Stream& s, std::string* error)
{
   U8 version = 0;
   if (!s.read(&version)) {
      if (error)
         *error = "the file is empty";
      return nullptr;
   }
   if (version < 1 || version > EngineVersion) {
      if (error) {
         char buf[96];
         dSprintf(buf, sizeof(buf), "unsupported terrain file version %u (this reader knows 1 to %u)",
                  version, (U32)EngineVersion);
         *error = buf;
      }
      return nullptr;
   }

   auto file = std::make_shared<TerrainFile>();
   if (!readBlock(s, file->heights, sizeof(file->heights), "heights", error))
      return nullptr;
   U8 materialBytes[PointCount];
   if (!readBlock(s, materialBytes, sizeof(materialBytes), "materials", error))
      return nullptr;
   for (U32 i = 0; i < PointCount; i++) {
      // The low three bits are the slot and bit 7 is ModifiedFlag; the rest are dropped, including
      // the bit used for holes. For example, 0x8A gives slot 2 with ModifiedFlag set and no hole.
      file->baseMaterials[i] = materialBytes[i] & 0x7;
      file->materials[i].flags = materialBytes[i] & ModifiedFlag;
      file->materials[i].index = 0;
   }

   // Empty names are dropped and the named slots packed to the front.
   U32 named = 0;
   // With names only in file slots 0, 2 and 5, these become slots 0, 1 and 2.
   U8 slotOf[MaterialCount]; // file slot -> packed slot, 0xFF when empty
   for (U32 i = 0; i < MaterialCount; i++) {
      char name[256];
      if (!s.readString(name) || !s.isOk()) {
         if (error)
            *error = "the file is cut short in the material names";
         return nullptr;
      }
      slotOf[i] = 0xFF;
      if (name[0]) {
         slotOf[i] = (U8)named;
         file->materialNames[named++] = name;
      }
   }
   for (U32 i = 0; i < PointCount; i++) {
      // The mask above keeps the slot within 0..7, so this lookup stays in bounds. Points that
      // used an unnamed slot fall back to slot 0.
      const U8 packed = slotOf[file->baseMaterials[i]];
      file->baseMaterials[i] = packed == 0xFF ? 0 : packed;
   }

   if (version == 1) {
      // Version 1 has no blend weights, so each point gets full weight in its own base material.
      for (U32 i = 0; i < PointCount; i++)
         file->getAlphaMap(file->baseMaterials[i])[i] = 255;
   } else {
      // The file holds maps for named slots only, in slot order, so the n-th map belongs to packed
      // slot n.
      for (U32 slot = 0; slot < named; slot++)
         if (!readBlock(s, file->getAlphaMap(slot), PointCount, "blend weights", error))
            return nullptr;
   }
   if (version >= 3) {
      if (!readText(s, &file->textureScript, "texture script", error) ||
          !readText(s, &file->heightfieldScript, "heightfield script", error))
         return nullptr;
   }
   file->buildGridMap();
   return file;
}

bool TerrainFile::writeEngineLayout(Stream& s) const
{
   bool ok = s.write(U8(EngineVersion));
   ok = ok && s.write(sizeof(heights), heights);
   U8 materialBytes[PointCount];
   for (U32 i = 0; i < PointCount; i++)
      materialBytes[i] = U8((baseMaterials[i] & 0x7) | (materials[i].flags & ModifiedFlag));
   ok = ok && s.write(sizeof(materialBytes), materialBytes);
   // All eight names are written, empty ones too, because the reader expects exactly eight.
   for (U32 i = 0; i < MaterialCount && ok; i++)
      ok = s.writeString(materialNames[i].c_str());
   static const U8 zeros[PointCount] = {};
   // A named slot without a map still writes a block of zeros; the reader takes one block per
   // named slot, and skipping one would shift everything after it.
   for (U32 i = 0; i < MaterialCount && ok; i++)
      if (!materialNames[i].empty())
         ok = s.write(PointCount, alphaMaps[i] ? alphaMaps[i].get() : zeros);
   ok = ok && writeText(s, textureScript) && writeText(s, heightfieldScript);
   return ok && s.isOk();
}

//------------------------------------------------------------------------------------------
// Files

void TerrainFile::setReadHook(ReadHook hook)
{
   gReadHook = hook;
}
void TerrainFile::setWriteHook(WriteHook hook)
{
   gWriteHook = hook;
}

TerrainFile::ReadHook TerrainFile::getReadHook()
{
   return gReadHook;
}
TerrainFile::WriteHook TerrainFile::getWriteHook()
{
   return gWriteHook;
}

std::shared_ptr<TerrainFile> TerrainFile::read(Stream& stream, std::string* error)
{
   std::string why;
   // An installed hook replaces the engine's reader entirely; there is no fallback to it here if
   // the hook fails.
   std::shared_ptr<TerrainFile> file = gReadHook ? gReadHook(stream, &why) : readEngineLayout(stream, &why);
   if (!file && error)
      *error = why.empty() ? "the terrain file could not be read" : why;
   return file;
}

bool TerrainFile::write(Stream& stream)
{
   // Not const, because the hook receives the file itself and may change it.
   return gWriteHook ? gWriteHook(*this, stream) : writeEngineLayout(stream);
}

bool TerrainFile::save(const char* path, std::string* error)
{
   auto failWith = [&](const char* what) {
      if (error)
         *error = std::string(path ? path : "") + ": " + what;
      return false;
   };
   if (!path || !*path)
      return failWith("no file name");
   // Written whole in memory first: the file on disk is replaced only by a complete one.
   MemStream out;
   if (!write(out))
      return failWith("writing failed");
   if (!Platform::replaceFile(path, out.getBuffer(), out.getStreamSize()))
      return failWith("cannot write the file");
   return true;
}

std::shared_ptr<TerrainFile> TerrainFile::loadFile(const char* path, std::string* error)
{
   auto failWith = [&](const std::string& what) -> std::shared_ptr<TerrainFile> {
      if (error)
         *error = std::string(path ? path : "") + ": " + what;
      return nullptr;
   };
   if (!path || !*path)
      return failWith("no file name");
   Platform::FileHandle handle(Platform::fopen(path, "rb"));
   if (!handle)
      return failWith("cannot open the file");
   std::string bytes;
   char buf[65536];
   std::size_t n;
   // fread returns 0 both at the end of the file and on an error, so ferror is checked after the
   // loop. The size test inside stops an oversized file early and keeps the length within U32 for
   // the stream.
   while ((n = std::fread(buf, 1, sizeof(buf), handle.get())) > 0) {
      bytes.append(buf, n);
      if (bytes.size() > MaxFileSize)
         return failWith("the file is larger than 64 MB");
   }
   if (std::ferror(handle.get()))
      return failWith("cannot read the file");

   MemStream stream(bytes.data(), (U32)bytes.size());
   std::string why;
   std::shared_ptr<TerrainFile> file = read(stream, &why);
   if (!file)
      return failWith(why);
   // Taken over the raw bytes, so it replaces any value the reader set and changes with any
   // difference in the file, even one the parsed data wouldn't show.
   file->checkValue = calculateCRC(bytes.data(), bytes.size());
   file->sourcePath = path;
   return file;
}

std::shared_ptr<TerrainFile> TerrainFile::loadCached(const char* path, std::string* error)
{
   static std::mutex lock;
   // Weak pointers let a terrain be freed once its last user drops it; the entry then fails to
   // lock and the file is loaded again.
   static std::map<std::string, std::weak_ptr<TerrainFile>> files;
   // Keyed by resolved path, so different spellings that resolve alike share one object. An empty
   // key means no name was given or nothing was found.
   const std::string key = (path && *path) ? Platform::resolvePath(path, false) : std::string();
   if (!key.empty()) {
      std::lock_guard<std::mutex> guard(lock);
      auto it = files.find(key);
      if (it != files.end())
         if (std::shared_ptr<TerrainFile> live = it->second.lock())
            return live;
   }
   if (key.empty()) {
      if (error)
         *error = std::string(path ? path : "") + ": " + ((path && *path) ? "no such file" : "no file name");
      return nullptr;
   }
   std::shared_ptr<TerrainFile> file = loadFile(path, error);
   // Failures aren't remembered, so a later call tries the file again.
   if (file) {
      std::lock_guard<std::mutex> guard(lock);
      files[key] = file;
   }
   return file;
}
