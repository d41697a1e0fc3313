#pragma once
// 2D drawing for the GUI in screen pixels (origin top left, y down), and the few 3D helpers
// the editors use. Every call needs an active context; without one it does nothing.
//
// setClipRect sets the viewport to the rectangle and an orthographic projection over it, so
// drawing stays inside. That projection is the GUI's: 3D views save it and restore it.

#include "engine/core/mColor.h"
#include "engine/core/mPoint.h"
#include "engine/core/mRect.h"
#include "engine/core/types.h"

class GFont;
struct TextureObject;
class TextureHandle;

enum GFlipConstants
{
   GFlip_None = 0,
   GFlip_X = 1 << 0,
   GFlip_Y = 1 << 1,
};

// The window's (or offscreen surface's) size; (0, 0) without a context.
Point2I dglGetScreenSize();

void dglSetClipRect(const RectI& clip);
const RectI& dglGetClipRect();
// Sets the GUI projection of the current clip rectangle again (after a 3D view).
void dglRestoreGuiProjection();
void dglSetViewport(const RectI& viewport);
void dglGetViewport(RectI* viewport);

// The default render state: no lighting, blending, depth, culling or texturing; white.
void dglSetCanonicalState();

void dglSetBitmapModulation(const ColorF& color);
void dglGetBitmapModulation(ColorF* color);
void dglClearBitmapModulation();
void dglSetTextAnchorColor(const ColorF& color);

// Bitmaps at their own size, stretched, or a source rectangle (in bitmap pixels) stretched,
// flipped and turned by angle degrees about the destination's centre.
void dglDrawBitmap(const TextureHandle& texture, const Point2I& at, S32 flip = GFlip_None);
void dglDrawBitmapStretch(const TextureHandle& texture, const RectI& dst, S32 flip = GFlip_None);
void dglDrawBitmapSR(const TextureHandle& texture, const Point2I& at, const RectI& src,
                     S32 flip = GFlip_None);
void dglDrawBitmapStretchSR(const TextureHandle& texture, const RectI& dst, const RectI& src,
                            S32 flip = GFlip_None, F32 angle = 0.0f);

// Text in the modulation colour (colours: an optional table that bytes 1-7 of the text select,
// 0 keeps the modulation). Null fonts draw nothing. Answers the width drawn, scaled.
U32 dglDrawText(const GFont* font, const Point2I& at, const char* text, const ColorI* colors = nullptr,
                U32 maxColorIndex = 9, F32 scale = 1.0f);
U32 dglDrawTextN(const GFont* font, const Point2I& at, const char* text, U32 n,
                 const ColorI* colors = nullptr, U32 maxColorIndex = 9, F32 scale = 1.0f);

// Outline covers the rectangle's edge pixels; fill covers [upperLeft, lowerRight].
void dglDrawRect(const Point2I& upperLeft, const Point2I& lowerRight, const ColorI& color);
void dglDrawRect(const RectI& rect, const ColorI& color);
void dglDrawRectFill(const Point2I& upperLeft, const Point2I& lowerRight, const ColorI& color);
void dglDrawRectFill(const RectI& rect, const ColorI& color);
void dglDrawLine(S32 x1, S32 y1, S32 x2, S32 y2, const ColorI& color);
void dglDrawLine(const Point2I& from, const Point2I& to, const ColorI& color);

// 3D boxes in the current matrices: extent is the full size.
void dglWireCube(const Point3F& extent, const Point3F& center);
void dglSolidCube(const Point3F& extent, const Point3F& center);
