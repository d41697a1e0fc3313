// The text operations of a control: widths, wrapped heights and fitted text, all in the
// profile's font. A profile without a font draws nothing and measures 0.

#include "engine/core/stringFunctions.h"
#include "engine/gfx/dgl.h"
#include "engine/gui/guiControl.h"

namespace {

bool isBlank(char c)
{
   return c == ' ' || c == '\t';
}

bool endsWord(char c)
{
   // The terminator counts as an end, so a scan for the end of a word cannot run past the text.
   return c == 0 || c == ' ' || c == '\t' || c == '\n' || c == '-';
}

GFont* profileFont(GuiControlProfile* profile)
{
   return profile ? profile->getFont() : nullptr;
}

} // namespace

// Splits text into start and length pairs that point into it, adding words greedily while they
// fit. With glyphs 10 wide and a wrap width of 70, "one two three" gives {0, 7} and {8, 5}: "one
// two" is exactly 70 and fits, and the blank before "three" is dropped.
void GuiControl::formTextLines(const GFont* font, const char* text, U32 wrapWidth, Vector<GuiTextLine>& lines)
{
   lines.clear();
   if (!font || !text)
      return;
   U32 pos = 0;
   bool skipNewline = false;
   while (text[pos]) {
      // A newline left behind by the word before it is not drawn again.
      if (skipNewline && text[pos] == '\n')
         pos++;
      skipNewline = false;
      if (!text[pos])
         break;
      const U32 start = pos;
      U32 end = pos; // end of what the line holds so far
      bool hasWord = false;
      for (;;) {
         U32 p = end;
         while (isBlank(text[p]))
            p++;
         if (text[p] == '\n') {
            lines.push_back({start, p - start});
            pos = p + 1;
            break;
         }
         if (!text[p]) {
            lines.push_back({start, p - start});
            pos = p;
            break;
         }
         U32 q = p;
         while (!endsWord(text[q]))
            q++;
         // Hyphens stay with the word before them, so "well-known" may break after "well-". This
         // also moves q forward when a word starts with a hyphen.
         while (text[q] == '-')
            q++;
         // Measured from the line's start, so blanks between words count towards the width.
         if (font->getStrNWidth(text + start, q - start) > wrapWidth) {
            if (hasWord) {
               // The line ends before the word; the blanks between are dropped.
               lines.push_back({start, end - start});
               pos = p;
               break;
            }
            // A word wider than the line stands alone, with the blanks after it.
            U32 r = q;
            while (isBlank(text[r]))
               r++;
            lines.push_back({start, r - start});
            pos = r;
            // A newline directly after the word ends this same line; without the flag it would add
            // an empty one.
            skipNewline = r == q;
            break;
         }
         hasWord = true;
         end = q;
         // The newline is left for the outer loop to skip. In "a\n\nb" the first is skipped and
         // the second makes an empty line, three lines in all.
         if (text[q] == '\n') {
            lines.push_back({start, q - start});
            pos = q;
            skipNewline = true;
            break;
         }
      }
   }
}

U32 GuiControl::getStringWidth(const char* text)
{
   GFont* font = profileFont(mProfile);
   return font ? font->getStrWidth(text) : 0;
}

U32 GuiControl::getWrappedTextHeight(S32 width, const char* text, F32 scale)
{
   GFont* font = profileFont(mProfile);
   if (!font)
      return 0;
   // Unwrapped text is one line high even when empty, while wrapped empty text has no lines and
   // measures 0.
   if (!mProfile->mTextWrap)
      return font->getHeight();
   // Glyph widths are unscaled, so the width is divided by the scale: 200 at scale 2 wraps at 100.
   // At 0, each word with any width gets its own line.
   const U32 wrap = scale > 0.0f && width > 0 ? U32(F32(width) / scale) : 0;
   Vector<GuiTextLine> lines;
   formTextLines(font, text, wrap, lines);
   return lines.size() * font->getHeight();
}

void GuiControl::renderFittedText(S32 x, S32 y, S32 width, S32 height, const char* text, F32 scale, F32 alpha)
{
   GFont* font = profileFont(mProfile);
   if (!font || !text || scale <= 0.0f)
      return;
   const GuiControlProfile& profile = *mProfile;
   const S32 h = S32(F32(font->getHeight()) * scale);

   ColorF modulation;
   // The caller's modulation is the text colour, so it must be set before this call; drawAt puts
   // it back after each line.
   dglGetBitmapModulation(&modulation);
   const ColorF textColor(modulation.r, modulation.g, modulation.b, modulation.a * alpha);

   auto drawAt = [&](const Point2I& at, const char* start, U32 length) {
      if (profile.mTextShadow) {
         ColorI shadow = profile.mTextShadowColor;
         if (alpha != 1.0f)
            shadow.a = ColorI::toByte(alpha);
         dglSetBitmapModulation(
            ColorF(shadow.r / 255.0f, shadow.g / 255.0f, shadow.b / 255.0f, shadow.a / 255.0f));
         const Point2I shadowAt(at.x + S32(F32(profile.mTextShadowOffset.x) * scale),
                                at.y + S32(F32(profile.mTextShadowOffset.y) * scale));
         dglDrawTextN(font, shadowAt, start, length, nullptr, 9, scale);
      }
      dglSetBitmapModulation(textColor);
      dglDrawTextN(font, at, start, length, profile.mFontColors, 9, scale);
      dglSetBitmapModulation(modulation);
   };
   auto justifiedX = [&](S32 w) {
      // Text wider than the space starts at x whatever the alignment, so its beginning stays in
      // place.
      if (width < w)
         return x;
      switch (profile.mAlignment) {
      case GuiControlProfile::RightJustify: return x + (width - w);
      case GuiControlProfile::CenterJustify: return x + (width - w) / 2;
      default: return x;
      }
   };

   if (!profile.mTextWrap) {
      const S32 w = S32(F32(font->getStrWidth(text)) * scale);
      const S32 d = S32(font->getHeight()) - h;
      // Text taller than the space overhangs evenly: h 14 in a height of 10 starts 2 above y.
      S32 top = height >= h ? y + (height - h) / 2 : y - (h - height) / 2;
      top -= d;
      drawAt(Point2I(justifiedX(w), top), text, U32(dStrlen(text)));
      return;
   }
   const U32 wrap = width > 0 ? U32(F32(width) / scale) : 0;
   Vector<GuiTextLine> lines;
   formTextLines(font, text, wrap, lines);
   for (U32 i = 0; i < lines.size(); i++) {
      // A line is drawn if its top is inside the height, so the last may overhang: with h 14 and
      // height 30, lines start at 0, 14 and 28.
      if (S32(i) * h >= height)
         break;
      const GuiTextLine& line = lines[i];
      const S32 w = S32(F32(font->getStrNWidth(text + line.start, line.length)) * scale);
      drawAt(Point2I(justifiedX(w), y + S32(i) * h), text + line.start, line.length);
   }
}
