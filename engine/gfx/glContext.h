#pragma once
// The GL context everything draws into: a window (SDL2) or an offscreen EGL pbuffer. Both give
// an OpenGL 2.1-compatible context with the fixed-function pipeline.
//
// GFX holds the one active context. Replacing it is a device loss: the texture manager frees
// its GL memory before the old context goes and rebuilds it in the new one.

#include <memory>

#include "engine/core/mPoint.h"
#include "engine/core/types.h"

class GLContext
{
public:
   virtual ~GLContext() = default;

   virtual bool makeCurrent() = 0;
   virtual void swapBuffers() = 0;
   // The size of the drawable in pixels.
   virtual Point2I getSize() const = 0;
   // Changes the drawable's size; false leaves it as it was.
   virtual bool resize(const Point2I& size) = 0;
   virtual bool isWindow() const = 0;
};

namespace GFX {

// The device name the game sees; there is only the one device.
const char* getDeviceName();

// An offscreen context of the given size, or null (with a console error) when EGL gives none.
std::unique_ptr<GLContext> createOffscreenContext(const Point2I& size);

// Whether a window can be opened at all (a display is present and SDL's video starts).
bool isDisplayAvailable();
// A window with a GL context, or null (with a console error).
std::unique_ptr<GLContext> createWindowContext(const char* title, const Point2I& size, bool fullScreen);

// Makes context the active one, replacing (and destroying) the old one: textures are made
// zombies first and resurrected in the new context. Null only shuts the old one down.
void setActiveContext(std::unique_ptr<GLContext> context);
GLContext* getActiveContext();
bool isActive();
// Makes the active context current on this thread; false without one.
bool makeActiveCurrent();

} // namespace GFX
