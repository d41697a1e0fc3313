#pragma once
// Reading back what was drawn.

class GBitmap;

namespace GFX {

// The active context's pixels, top row first, as RGB; false without a context.
bool readScreen(GBitmap& bitmap);
// Writes them to path ("PNG" or "JPEG"); false (with a console error) when it cannot.
bool screenShot(const char* path, const char* format);

} // namespace GFX
