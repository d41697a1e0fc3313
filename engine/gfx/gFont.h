#pragma once
// Fonts: FreeType renders a face at one pixel size into a glyph atlas (a memory texture) for
// the Latin-1 characters. Face names resolve, ignoring case, to TTF files under
// "assets/fonts"; an unknown face falls back to the bundled one. A fixed-metric font (every
// glyph a solid cell of one width) makes text layout testable without a face file.

#include <memory>
#include <string>

#include "engine/core/types.h"
#include "engine/gfx/gTexManager.h"

class GFont
{
public:
   struct Glyph
   {
      S32 xOffset = 0; // from the pen to the bitmap's left edge
      S32 yOffset = 0; // from the line's top to the bitmap's top edge
      S32 width = 0;   // bitmap size (0 for blanks)
      S32 height = 0;
      S32 xAdvance = 0; // pen advance
      S32 atlasX = 0;   // bitmap position in the atlas
      S32 atlasY = 0;
   };

   // The font of face at size pixels, shared while it is held; null when neither the face nor
   // the bundled fallback can be read. The face "FixedMetric" is the fixed-metric font with
   // glyphs size / 2 wide, so that profiles can lay text out predictably in tests. cacheDir is accepted for the engine's font cache; this
   // engine renders fonts on load and keeps no cache files.
   static std::shared_ptr<GFont> create(const char* faceName, U32 size, const char* cacheDir = nullptr);
   static std::shared_ptr<GFont> createFixedMetric(U32 charWidth, U32 height, U32 baseline);

   // Where face files are looked for first; empty: "assets/fonts" beside the executable,
   // then under the current folder.
   static void setFontDirectory(const char* dir);
   // The TTF file a face name resolves to, or "" when there is none (not even the fallback).
   static std::string findFaceFile(const char* faceName);

   const std::string& getFaceName() const { return mFaceName; }
   U32 getSize() const { return mSize; }
   U32 getHeight() const { return mHeight; }
   U32 getBaseline() const { return mBaseline; }
   U32 getCharWidth(U8 c) const { return U32(mGlyphs[c].xAdvance); }
   U32 getStrWidth(const char* text) const;
   U32 getStrNWidth(const char* text, U32 n) const;
   bool isValidChar(U8 c) const { return c >= 32 && (mGlyphs[c].xAdvance > 0 || c == ' '); }
   const Glyph& getGlyph(U8 c) const { return mGlyphs[c]; }
   // The atlas (alpha only); its size divides the glyph coordinates.
   const TextureHandle& getTexture() const { return mTexture; }

private:
   GFont() = default;
   bool loadFace(const std::string& file, U32 size);
   void buildFixed(U32 charWidth, U32 height, U32 baseline);
   void finishAtlas(std::unique_ptr<GBitmap> atlas);

   std::string mFaceName;
   U32 mSize = 0;
   U32 mHeight = 0;
   U32 mBaseline = 0;
   Glyph mGlyphs[256];
   TextureHandle mTexture;
};
