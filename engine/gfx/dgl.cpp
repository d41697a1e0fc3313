/*
 * Draws the GUI's bitmaps, text, lines and rectangles, and the editors' boxes, with immediate-mode
 * OpenGL. The clip rectangle and the modulation colour are kept here between calls, apart from
 * GL's own state, so they can be set without a context and applied later. The bitmap functions all
 * end in dglDrawBitmapStretchSR and the text functions in dglDrawTextN; both bracket their quads
 * with beginTextured and endTextured, while flat shapes use beginFlat and endFlat. Callers set the
 * clip rectangle before drawing in 2D, because it also sets the projection that makes coordinates
 * screen pixels.
 */
#include "engine/gfx/dgl.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <utility>

#include "engine/gfx/gFont.h"
#include "engine/gfx/gTexManager.h"
#include "engine/gfx/glContext.h"

namespace {

RectI gClipRect;
ColorF gModulation(1.0f, 1.0f, 1.0f, 1.0f);
ColorF gTextAnchor(1.0f, 1.0f, 1.0f, 1.0f);

// Gate in front of the GL calls: public functions return early when it answers false. The helpers
// below do not check it themselves and rely on their callers.
bool ready()
{
   return GFX::makeActiveCurrent();
}

// Needed before each textured draw, because flat shapes and coloured text leave their own colour
// in GL.
void applyModulation()
{
   glColor4f(gModulation.r, gModulation.g, gModulation.b, gModulation.a);
}

// GL_MODULATE multiplies each texel by the current colour, which is how modulation tints and fades
// bitmaps and glyphs.
void beginTextured(U32 glName)
{
   glEnable(GL_TEXTURE_2D);
   glBindTexture(GL_TEXTURE_2D, glName);
   glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
   glEnable(GL_BLEND);
   glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void endTextured()
{
   glDisable(GL_BLEND);
   glDisable(GL_TEXTURE_2D);
}

void beginFlat(const ColorI& color)
{
   glDisable(GL_TEXTURE_2D);
   // Opaque colours skip blending; endFlat turns it off in either case.
   const bool translucent = color.a < 255;
   if (translucent) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
   }
   glColor4ub(color.r, color.g, color.b, color.a);
}

void endFlat()
{
   glDisable(GL_BLEND);
}

} // namespace

Point2I dglGetScreenSize()
{
   GLContext* context = GFX::getActiveContext();
   return context ? context->getSize() : Point2I(0, 0);
}

// The rectangle is stored even without a context, so dglRestoreGuiProjection can apply it later.
void dglSetClipRect(const RectI& clip)
{
   gClipRect = clip;
   if (!ready())
      return;
   const Point2I screen = dglGetScreenSize();
   // GL counts y from the bottom: on a screen 480 high, a clip at y 10 and 100 high starts at 480
   // - 110 = 370.
   glViewport(clip.point.x, screen.y - (clip.point.y + clip.extent.y), clip.extent.x, clip.extent.y);
   glMatrixMode(GL_PROJECTION);
   glLoadIdentity();
   // Bottom is the larger y, which makes y run downwards. Using the clip's own coordinates keeps
   // positions in screen pixels, not relative to the clip.
   glOrtho(clip.point.x, clip.point.x + clip.extent.x, clip.point.y + clip.extent.y, clip.point.y, 0.0, 1.0);
   glMatrixMode(GL_MODELVIEW);
   glLoadIdentity();
}

const RectI& dglGetClipRect()
{
   return gClipRect;
}

void dglRestoreGuiProjection()
{
   dglSetClipRect(gClipRect);
}

// Moves only the viewport; the projection and the stored clip rectangle stay, so
// dglRestoreGuiProjection undoes it.
void dglSetViewport(const RectI& viewport)
{
   if (!ready())
      return;
   const Point2I screen = dglGetScreenSize();
   glViewport(viewport.point.x, screen.y - (viewport.point.y + viewport.extent.y), viewport.extent.x,
              viewport.extent.y);
}

void dglGetViewport(RectI* viewport)
{
   if (!viewport)
      return;
   if (!ready()) {
      viewport->set(0, 0, 0, 0);
      return;
   }
   GLint v[4];
   glGetIntegerv(GL_VIEWPORT, v);
   const Point2I screen = dglGetScreenSize();
   // Undoes the flip made when setting: a GL y of 370 with height 100 on a 480 screen gives 10
   // again.
   viewport->set(v[0], screen.y - (v[1] + v[3]), v[2], v[3]);
}

// Resets GL's own state only; the stored modulation survives and is applied again by the next
// textured draw.
void dglSetCanonicalState()
{
   if (!ready())
      return;
   glDisable(GL_LIGHTING);
   glDisable(GL_BLEND);
   glDisable(GL_DEPTH_TEST);
   glDisable(GL_CULL_FACE);
   glDisable(GL_TEXTURE_2D);
   glDisable(GL_ALPHA_TEST);
   glDepthMask(GL_TRUE);
   glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
   glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
   glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void dglSetBitmapModulation(const ColorF& color)
{
   gModulation = color;
}

void dglGetBitmapModulation(ColorF* color)
{
   if (color)
      *color = gModulation;
}

void dglClearBitmapModulation()
{
   gModulation.set(1.0f, 1.0f, 1.0f, 1.0f);
}

void dglSetTextAnchorColor(const ColorF& color)
{
   gTextAnchor = color;
}

void dglDrawBitmap(const TextureHandle& texture, const Point2I& at, S32 flip)
{
   const RectI src(0, 0, S32(texture.getWidth()), S32(texture.getHeight()));
   dglDrawBitmapStretchSR(texture, RectI(at, src.extent), src, flip);
}

void dglDrawBitmapStretch(const TextureHandle& texture, const RectI& dst, S32 flip)
{
   const RectI src(0, 0, S32(texture.getWidth()), S32(texture.getHeight()));
   dglDrawBitmapStretchSR(texture, dst, src, flip);
}

void dglDrawBitmapSR(const TextureHandle& texture, const Point2I& at, const RectI& src, S32 flip)
{
   dglDrawBitmapStretchSR(texture, RectI(at, src.extent), src, flip);
}

// An empty rectangle, a missing texture or a GL name of 0 draws nothing.
void dglDrawBitmapStretchSR(const TextureHandle& texture, const RectI& dst, const RectI& src, S32 flip,
                            F32 angle)
{
   if (!texture || !dst.isValidRect() || !src.isValidRect() || !ready())
      return;
   const U32 glName = texture.getGLName();
   if (!glName)
      return;
   // Coordinates divide by the padded size, not the bitmap's.
   const F32 tw = F32(texture.getTexWidth());
   const F32 th = F32(texture.getTexHeight());
   // A bitmap 100 wide in a texture padded to 128 ends at u = 100 / 128 = 0.78125, so the padding
   // is not sampled.
   F32 u0 = F32(src.point.x) / tw, u1 = F32(src.point.x + src.extent.x) / tw;
   F32 v0 = F32(src.point.y) / th, v1 = F32(src.point.y + src.extent.y) / th;
   // Flipping swaps texture coordinates, not corners, so the destination and the turning direction
   // stay the same.
   if (flip & GFlip_X)
      std::swap(u0, u1);
   if (flip & GFlip_Y)
      std::swap(v0, v1);

   // The corners are offsets from the centre, so the rotation pivots there. With y down a positive
   // angle turns clockwise: at 90 degrees the offset (10, 0) becomes (0, 10), below the centre.
   const F32 cx = dst.point.x + dst.extent.x * 0.5f;
   const F32 cy = dst.point.y + dst.extent.y * 0.5f;
   const F32 hx = dst.extent.x * 0.5f, hy = dst.extent.y * 0.5f;
   const F32 radians = angle * 3.14159265f / 180.0f;
   const F32 c = std::cos(radians), s = std::sin(radians);
   const F32 corners[4][2] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
   const F32 uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};

   beginTextured(glName);
   applyModulation();
   glBegin(GL_QUADS);
   for (int i = 0; i < 4; i++) {
      glTexCoord2f(uv[i][0], uv[i][1]);
      glVertex2f(cx + corners[i][0] * c - corners[i][1] * s, cy + corners[i][0] * s + corners[i][1] * c);
   }
   glEnd();
   endTextured();
}

U32 dglDrawText(const GFont* font, const Point2I& at, const char* text, const ColorI* colors,
                U32 maxColorIndex, F32 scale)
{
   return dglDrawTextN(font, at, text, text ? U32(std::strlen(text)) : 0, colors, maxColorIndex, scale);
}

// Stops at n bytes or at a zero byte, whichever comes first. The width comes from the font, not
// from the pen, so it is also answered when nothing can be drawn; the fraction is cut off.
U32 dglDrawTextN(const GFont* font, const Point2I& at, const char* text, U32 n, const ColorI* colors,
                 U32 maxColorIndex, F32 scale)
{
   if (!font || !text || n == 0 || scale <= 0.0f)
      return 0;
   const F32 width = F32(font->getStrNWidth(text, n)) * scale;
   if (!ready())
      return U32(width);
   const TextureHandle& atlas = font->getTexture();
   const U32 glName = atlas.getGLName();
   if (!glName)
      return U32(width);
   const F32 tw = F32(atlas.getTexWidth()), th = F32(atlas.getTexHeight());
   beginTextured(glName);
   applyModulation();
   F32 pen = F32(at.x);
   glBegin(GL_QUADS);
   for (U32 i = 0; i < n && text[i]; i++) {
      // Unsigned, so bytes above 127 do not turn negative and pass for control codes.
      const U8 c = U8(text[i]);
      if (c < 32) {
         // Byte 1 selects colors[0], and so on up to byte 7 or maxColorIndex. The choice holds
         // until the next colour byte; control bytes draw nothing and do not move the pen.
         if (colors && c >= 1 && c <= 7 && c <= maxColorIndex) {
            const ColorI& k = colors[c - 1];
            // The table's alpha is scaled by the modulation's, so faded text stays faded: 200 at
            // 0.5 gives 100.
            glColor4ub(k.r, k.g, k.b, U8(k.a * gModulation.a));
         }
         continue;
      }
      const GFont::Glyph& g = font->getGlyph(c);
      if (g.width > 0 && g.height > 0) {
         const F32 x0 = pen + g.xOffset * scale, y0 = at.y + g.yOffset * scale;
         const F32 x1 = x0 + g.width * scale, y1 = y0 + g.height * scale;
         const F32 u0 = g.atlasX / tw, v0 = g.atlasY / th;
         const F32 u1 = (g.atlasX + g.width) / tw, v1 = (g.atlasY + g.height) / th;
         glTexCoord2f(u0, v0);
         glVertex2f(x0, y0);
         glTexCoord2f(u1, v0);
         glVertex2f(x1, y0);
         glTexCoord2f(u1, v1);
         glVertex2f(x1, y1);
         glTexCoord2f(u0, v1);
         glVertex2f(x0, y1);
      }
      // Runs for glyphs without pixels too, so a blank still takes up its width.
      pen += g.xAdvance * scale;
   }
   glEnd();
   endTextured();
   return U32(width);
}

void dglDrawRect(const Point2I& upperLeft, const Point2I& lowerRight, const ColorI& color)
{
   if (!ready())
      return;
   // Pixel centres, so that each edge covers exactly its row or column.
   const F32 x0 = upperLeft.x + 0.5f, y0 = upperLeft.y + 0.5f;
   const F32 x1 = lowerRight.x + 0.5f, y1 = lowerRight.y + 0.5f;
   beginFlat(color);
   glBegin(GL_LINE_LOOP);
   glVertex2f(x0, y0);
   glVertex2f(x1, y0);
   glVertex2f(x1, y1);
   glVertex2f(x0, y1);
   glEnd();
   endFlat();
}

void dglDrawRect(const RectI& rect, const ColorI& color)
{
   // The last pixel is included, hence the - 1: x 5 with width 10 ends at column 14.
   dglDrawRect(rect.point, Point2I(rect.point.x + rect.extent.x - 1, rect.point.y + rect.extent.y - 1),
               color);
}

void dglDrawRectFill(const Point2I& upperLeft, const Point2I& lowerRight, const ColorI& color)
{
   if (!ready())
      return;
   beginFlat(color);
   // glRecti leaves out its far edge, so 1 is added: columns 5 to 14 are passed as 5 and 15. An
   // empty RectI arrives here with no area and fills nothing.
   glRecti(upperLeft.x, upperLeft.y, lowerRight.x + 1, lowerRight.y + 1);
   endFlat();
}

void dglDrawRectFill(const RectI& rect, const ColorI& color)
{
   dglDrawRectFill(rect.point, Point2I(rect.point.x + rect.extent.x - 1, rect.point.y + rect.extent.y - 1),
                   color);
}

void dglDrawLine(S32 x1, S32 y1, S32 x2, S32 y2, const ColorI& color)
{
   if (!ready())
      return;
   beginFlat(color);
   glBegin(GL_LINES);
   // Aims at pixel centres, as the outline does.
   glVertex2f(x1 + 0.5f, y1 + 0.5f);
   glVertex2f(x2 + 0.5f, y2 + 0.5f);
   glEnd();
   endFlat();
}

void dglDrawLine(const Point2I& from, const Point2I& to, const ColorI& color)
{
   dglDrawLine(from.x, from.y, to.x, to.y, color);
}

namespace {

// The bits of the index choose the side on each axis: 1 for x, 2 for y, 4 for z. Corner 5 (4 + 1)
// is at +x, -y, +z.
void cubeCorners(const Point3F& extent, const Point3F& center, F32 out[8][3])
{
   for (int i = 0; i < 8; i++) {
      out[i][0] = center.x + ((i & 1) ? 0.5f : -0.5f) * extent.x;
      out[i][1] = center.y + ((i & 2) ? 0.5f : -0.5f) * extent.y;
      out[i][2] = center.z + ((i & 4) ? 0.5f : -0.5f) * extent.z;
   }
}

// Indices into cubeCorners, so the two must change together. Each face runs counterclockwise seen
// from outside, which keeps the solid cube right under GL's default culling.
const int kCubeFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                              {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};

} // namespace

// Loops around all six faces, so each edge is drawn twice. It uses the caller's colour and
// blending, and leaves texturing off.
void dglWireCube(const Point3F& extent, const Point3F& center)
{
   if (!ready())
      return;
   F32 v[8][3];
   cubeCorners(extent, center, v);
   glDisable(GL_TEXTURE_2D);
   for (const auto& face : kCubeFaces) {
      glBegin(GL_LINE_LOOP);
      for (int i : face)
         glVertex3fv(v[i]);
      glEnd();
   }
}

// Like the wire cube it takes colour, blending and depth state from the caller.
void dglSolidCube(const Point3F& extent, const Point3F& center)
{
   if (!ready())
      return;
   F32 v[8][3];
   cubeCorners(extent, center, v);
   glDisable(GL_TEXTURE_2D);
   glBegin(GL_QUADS);
   for (const auto& face : kCubeFaces)
      for (int i : face)
         glVertex3fv(v[i]);
   glEnd();
}
