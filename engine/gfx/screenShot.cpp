// Screenshots: the active context's pixels written as PNG or JPEG.

#include <GL/gl.h>

#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/gfx/gBitmap.h"
#include "engine/gfx/glContext.h"
#include "engine/gfx/screenShot.h"

namespace GFX {

// The bitmap is allocated only once a current context with a non-empty size is known, so a false
// return leaves the caller's bitmap as it was.
bool readScreen(GBitmap& bitmap)
{
   GLContext* context = getActiveContext();
   if (!context || !context->makeCurrent())
      return false;
   const Point2I size = context->getSize();
   if (size.x <= 0 || size.y <= 0)
      return false;
   glFinish();
   bitmap.allocateBitmap(U32(size.x), U32(size.y), GBitmap::RGB);
   // GL pads each row to 4 bytes by default. An RGB row 5 pixels wide is 15 bytes and would be
   // written as 16, shifting later rows and running past a tightly packed buffer.
   glPixelStorei(GL_PACK_ALIGNMENT, 1);
   glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, bitmap.getWritableBits());
   // glReadPixels delivers the bottom row first, while image files start at the top.
   bitmap.flipVertical();
   return true;
}

bool screenShot(const char* path, const char* format)
{
   GBitmap bitmap;
   if (!readScreen(bitmap)) {
      Con::errorf("screenShot: nothing is drawn (no canvas).");
      return false;
   }
   if (!bitmap.writeFile(path, format)) {
      Con::errorf("screenShot: \"%s\" could not be written.", path);
      return false;
   }
   return true;
}

} // namespace GFX

ConsoleFunction(screenShot, bool, 2, 3, "(file, format = \"PNG\") Writes the screen to file as PNG or JPEG.")
{
   return GFX::screenShot(argv[1], argc > 2 ? argv[2] : "PNG");
}
