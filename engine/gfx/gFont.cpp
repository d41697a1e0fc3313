/*
 * Turns a face name and a pixel size into a shared font whose glyphs lie in one alpha texture.
 * create answers from a cache of weak pointers, or resolves the name to a file and lets loadFace
 * render, pack and copy the glyphs. The fixed-metric path fills in the same glyph table without
 * FreeType. Both paths end in finishAtlas, and the width functions then need nothing but the glyph
 * advances.
 */
#include "engine/gfx/gFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cctype>
#include <cstdio>
#include <map>
#include <vector>

#include "engine/console/console.h"
#include "engine/platform/platformFiles.h"

namespace {

constexpr const char* FallbackFile = "DejaVuSans.ttf";
constexpr const char* FixedMetricFace = "fixedmetric";
constexpr U32 AtlasWidth = 512;
constexpr U32 FirstChar = 32;

// The faces the game's profiles name, onto the bundled files.
const std::map<std::string, std::string>& faceMap()
{
   // Keys must be lower case, because findFaceFile lowers the name before looking it up.
   static const std::map<std::string, std::string> map = {
      {"arial", "DejaVuSans.ttf"},
      {"arial bold", "DejaVuSans-Bold.ttf"},
      {"tahoma", "DejaVuSans.ttf"},
      {"verdana", "DejaVuSans.ttf"},
      {"times new roman", "DejaVuSerif.ttf"},
      {"courier new", "DejaVuSansMono.ttf"},
      {"lucida console", "DejaVuSansMono.ttf"},
   };
   return map;
}

std::string& fontDirectory()
{
   // Allocated once and never destroyed, so it stays usable while other static objects are torn
   // down.
   static std::string* dir = new std::string;
   return *dir;
}

std::string lower(const char* text)
{
   std::string out;
   // A null text gives an empty string. The cast matters for bytes above 127: std::tolower is
   // undefined for negative values other than EOF.
   for (const char* p = text; p && *p; p++)
      out += char(std::tolower(static_cast<unsigned char>(*p)));
   return out;
}

std::vector<std::string> searchFolders()
{
   // Order is precedence. A directory that has been set goes in front of the standard folders and
   // does not replace them.
   std::vector<std::string> folders;
   if (!fontDirectory().empty())
      folders.push_back(fontDirectory());
   folders.push_back(Platform::getExecutableDirectory() + "/assets/fonts");
   folders.push_back("assets/fonts");
   return folders;
}

// The build stages the bundled faces here.
std::string findBundled(const std::string& file)
{
   for (const std::string& folder : {Platform::getExecutableDirectory() + "/fonts", std::string("fonts")}) {
      const std::string path = Platform::resolvePath((folder + "/" + file).c_str(), false);
      if (!path.empty() && Platform::isFile(path.c_str()))
         return path;
   }
   return "";
}

std::string findInFolders(const std::string& file)
{
   for (const std::string& folder : searchFolders()) {
      const std::string path = Platform::resolvePath((folder + "/" + file).c_str(), false);
      if (!path.empty() && Platform::isFile(path.c_str()))
         return path;
   }
   return "";
}

FT_Library library()
{
   // Initialised on the first call. A failure is remembered as null and not tried again, so every
   // later loadFace returns false.
   static FT_Library lib = [] {
      FT_Library l = nullptr;
      if (FT_Init_FreeType(&l) != 0)
         l = nullptr;
      return l;
   }();
   return lib;
}

// Closes the face on whichever return loadFace takes. The pointer starts as null, so a face that
// never opened is skipped.
struct FaceCloser
{
   FT_Face face;
   ~FaceCloser()
   {
      if (face)
         FT_Done_Face(face);
   }
};

std::map<std::string, std::weak_ptr<GFont>>& fontCache()
{
   // Weak pointers let a font die with its last user. The expired entry stays in the map until
   // create overwrites it.
   static auto* cache = new std::map<std::string, std::weak_ptr<GFont>>;
   return *cache;
}

// Packs glyph cells of the given sizes in rows; answers the atlas height.
U32 packGlyphs(GFont::Glyph* glyphs)
{
   // Cells fill a row from left to right, with one empty texel around each so that linear
   // filtering does not pick up a neighbour. Two cells of 300 x 20: the first lands at (1, 1) and
   // moves x to 302; the second would pass 512, so it starts a new row at (1, 22). The height is
   // then 22 + 20 + 1 = 43.
   U32 x = 1, y = 1, rowHeight = 0;
   for (U32 c = FirstChar; c < 256; c++) {
      GFont::Glyph& g = glyphs[c];
      if (g.width <= 0 || g.height <= 0)
         continue;
      if (x + U32(g.width) + 1 > AtlasWidth) {
         x = 1;
         y += rowHeight + 1;
         rowHeight = 0;
      }
      g.atlasX = S32(x);
      g.atlasY = S32(y);
      x += U32(g.width) + 1;
      rowHeight = rowHeight > U32(g.height) ? rowHeight : U32(g.height);
   }
   return y + rowHeight + 1;
}

} // namespace

void GFont::setFontDirectory(const char* dir)
{
   // Fonts already in the cache are unaffected; the directory counts from the next file lookup.
   fontDirectory() = dir ? dir : "";
}

// Tries the mapped file, then a file named after the face itself, then the fallback. A mapped face
// whose file is absent still gets the second try, so "arial" can be served by "arial.ttf".
std::string GFont::findFaceFile(const char* faceName)
{
   const std::string key = lower(faceName);
   auto mapped = faceMap().find(key);
   if (mapped != faceMap().end()) {
      std::string path = findInFolders(mapped->second);
      if (path.empty())
         path = findBundled(mapped->second);
      if (!path.empty())
         return path;
   }
   if (!key.empty()) {
      std::string file = faceName;
      // The length test comes first because key.size() - 4 would wrap around for shorter names.
      // "myfont" becomes "myfont.ttf", while "MyFont.TTF" is kept as it is.
      if (key.size() < 4 || key.compare(key.size() - 4, 4, ".ttf") != 0)
         file += ".ttf";
      // Only a plain file name: a face name is no path.
      if (file.find('/') == std::string::npos && file.find('\\') == std::string::npos) {
         const std::string path = findInFolders(file);
         if (!path.empty())
            return path;
      }
   }
   const std::string fallback = findInFolders(FallbackFile);
   return fallback.empty() ? findBundled(FallbackFile) : fallback;
}

std::shared_ptr<GFont> GFont::create(const char* faceName, U32 size, const char*)
{
   if (size == 0 || size > 512)
      return nullptr;
   char key[300];
   // The key joins the lowered name and the size, so "Arial" and "ARIAL" at 16 share "arial 16". A
   // failed load leaves an empty entry, and the next call tries the file again.
   std::snprintf(key, sizeof(key), "%s %u", lower(faceName).c_str(), size);
   auto& cache = fontCache();
   if (auto existing = cache[key].lock())
      return existing;
   if (lower(faceName) == FixedMetricFace) {
      // Size 16 gives cells 8 wide and 16 high with the baseline at 64 / 5 = 12. Size 1 would
      // halve to 0, which createFixedMetric refuses, so the width is held at 1.
      auto fixed = createFixedMetric(size / 2 > 0 ? size / 2 : 1, size, size * 4 / 5);
      cache[key] = fixed;
      return fixed;
   }
   const std::string file = findFaceFile(faceName);
   if (file.empty()) {
      Con::errorf("GFont: no font file for face \"%s\".", faceName ? faceName : "");
      return nullptr;
   }
   std::shared_ptr<GFont> font(new GFont);
   font->mFaceName = faceName ? faceName : "";
   if (!font->loadFace(file, size)) {
      Con::errorf("GFont: the font file \"%s\" cannot be read.", file.c_str());
      return nullptr;
   }
   cache[key] = font;
   return font;
}

std::shared_ptr<GFont> GFont::createFixedMetric(U32 charWidth, U32 height, U32 baseline)
{
   if (charWidth == 0 || height == 0 || baseline > height)
      return nullptr;
   // Fonts made here directly are not cached; create stores its own.
   std::shared_ptr<GFont> font(new GFont);
   font->mFaceName = "fixed";
   font->buildFixed(charWidth, height, baseline);
   return font;
}

bool GFont::loadFace(const std::string& file, U32 size)
{
   if (!library())
      return false;
   FaceCloser face{nullptr};
   if (FT_New_Face(library(), file.c_str(), 0, &face.face) != 0)
      return false;
   if (FT_Set_Pixel_Sizes(face.face, 0, size) != 0)
      return false;
   mSize = size;
   const FT_Size_Metrics& metrics = face.face->size->metrics;
   // FreeType gives these metrics in 1/64 pixel, and both are rounded up so the line is not cut
   // short: an ascender of 925 becomes 988 >> 6 = 15. The descender is normally negative, hence
   // the sign change; -200 becomes 263 >> 6 = 4, for a height of 19.
   mBaseline = U32((metrics.ascender + 63) >> 6);
   const S32 descender = S32((-metrics.descender + 63) >> 6);
   mHeight = mBaseline + U32(descender > 0 ? descender : 0);

   // First pass: metrics; second: pixels into the packed atlas.
   std::vector<std::vector<U8>> pixels(256);
   for (U32 c = FirstChar; c < 256; c++) {
      // A character that fails to load keeps its zeroed glyph: no width, no advance and no place
      // in the atlas.
      if (FT_Load_Char(face.face, c, FT_LOAD_RENDER) != 0)
         continue;
      const FT_GlyphSlot slot = face.face->glyph;
      Glyph& g = mGlyphs[c];
      g.xAdvance = S32(slot->advance.x >> 6);
      g.xOffset = slot->bitmap_left;
      // bitmap_top counts upward from the baseline, yOffset downward from the line's top. With the
      // baseline at 15 and a top of 11, the glyph starts 4 rows down.
      g.yOffset = S32(mBaseline) - slot->bitmap_top;
      g.width = S32(slot->bitmap.width);
      g.height = S32(slot->bitmap.rows);
      // The slot is reused by the next FT_Load_Char, and positions are unknown until every size
      // is, so the pixels are set aside here. Source rows are pitch bytes apart, which may differ
      // from the width.
      auto& out = pixels[c];
      out.resize(std::size_t(g.width) * g.height);
      for (S32 row = 0; row < g.height; row++)
         for (S32 col = 0; col < g.width; col++)
            out[std::size_t(row) * g.width + col] = slot->bitmap.buffer[row * slot->bitmap.pitch + col];
   }
   const U32 atlasHeight = packGlyphs(mGlyphs);
   auto atlas = std::make_unique<GBitmap>(AtlasWidth, atlasHeight, GBitmap::Alpha);
   for (U32 c = FirstChar; c < 256; c++) {
      const Glyph& g = mGlyphs[c];
      for (S32 row = 0; row < g.height; row++)
         for (S32 col = 0; col < g.width; col++)
            *atlas->getAddress(U32(g.atlasX + col), U32(g.atlasY + row)) =
               pixels[c][std::size_t(row) * g.width + col];
   }
   finishAtlas(std::move(atlas));
   return true;
}

void GFont::buildFixed(U32 charWidth, U32 height, U32 baseline)
{
   mSize = height;
   mHeight = height;
   mBaseline = baseline;
   for (U32 c = FirstChar; c < 256; c++) {
      Glyph& g = mGlyphs[c];
      g.xAdvance = S32(charWidth);
      // The space and the Latin-1 no-break space advance the pen but keep size 0, so nothing is
      // drawn for them.
      if (c != ' ' && c != 0xA0) {
         g.width = S32(charWidth);
         g.height = S32(height);
      }
   }
   // Every drawn cell shares one solid block of the atlas.
   auto atlas = std::make_unique<GBitmap>(charWidth + 2, height + 2, GBitmap::Alpha);
   for (U32 y = 1; y <= height; y++)
      for (U32 x = 1; x <= charWidth; x++)
         *atlas->getAddress(x, y) = 255;
   for (U32 c = FirstChar; c < 256; c++) {
      mGlyphs[c].atlasX = 1;
      mGlyphs[c].atlasY = 1;
   }
   finishAtlas(std::move(atlas));
}

void GFont::finishAtlas(std::unique_ptr<GBitmap> atlas)
{
   // The serial keeps names apart. Registering a second atlas under a used name would replace the
   // pixels of the font that already holds it.
   static U32 serial = 0;
   char name[64];
   std::snprintf(name, sizeof(name), "#font atlas %u", ++serial);
   mTexture = TextureHandle(name, std::move(atlas), MemoryTexture, true, true);
}

U32 GFont::getStrWidth(const char* text) const
{
   U32 width = 0;
   // The cast keeps characters above 127 from becoming negative indices. Control characters such
   // as a newline have a zero advance and add nothing.
   for (const char* p = text; p && *p; p++)
      width += getCharWidth(U8(*p));
   return width;
}

U32 GFont::getStrNWidth(const char* text, U32 n) const
{
   U32 width = 0;
   // Stops at n bytes or at the terminator, whichever comes first.
   for (U32 i = 0; text && i < n && text[i]; i++)
      width += getCharWidth(U8(text[i]));
   return width;
}
