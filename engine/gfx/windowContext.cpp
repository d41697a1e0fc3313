// The window: SDL2 with an OpenGL 2.1 compatibility context.

#include <SDL2/SDL.h>
#include <cstdlib>

#include "engine/console/console.h"
#include "engine/gfx/glContext.h"

namespace {

// Can be called repeatedly: once SDL's video subsystem runs, SDL_WasInit answers and nothing is
// started again.
bool startVideo()
{
   // Without a display there is nothing to open; asking SDL would only print errors.
   const char* x11 = std::getenv("DISPLAY");
   // A variable that is set but empty counts as no display, and either X11 or Wayland is enough.
   const char* wayland = std::getenv("WAYLAND_DISPLAY");
   if ((!x11 || !*x11) && (!wayland || !*wayland))
      return false;
   return SDL_WasInit(SDL_INIT_VIDEO) || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

class WindowContext final : public GLContext
{
public:
   WindowContext(SDL_Window* window, SDL_GLContext context) : mWindow(window), mContext(context) {}
   // The order matters: the context is detached, then deleted, and only then does the window it
   // draws into go.
   ~WindowContext() override
   {
      SDL_GL_MakeCurrent(mWindow, nullptr);
      SDL_GL_DeleteContext(mContext);
      SDL_DestroyWindow(mWindow);
   }

   bool makeCurrent() override { return SDL_GL_MakeCurrent(mWindow, mContext) == 0; }
   void swapBuffers() override { SDL_GL_SwapWindow(mWindow); }
   // Asked from SDL on each call rather than stored, because the user can resize the window, and
   // the drawable in pixels may differ from the window size on a high-density display.
   Point2I getSize() const override
   {
      int w = 0, h = 0;
      SDL_GL_GetDrawableSize(mWindow, &w, &h);
      return Point2I(w, h);
   }
   bool resize(const Point2I& size) override
   {
      if (size.x <= 0 || size.y <= 0)
         return false;
      // SDL_SetWindowSize returns nothing, so true means the request was made; getSize tells what
      // came of it.
      SDL_SetWindowSize(mWindow, size.x, size.y);
      return true;
   }
   bool isWindow() const override { return true; }

private:
   SDL_Window* mWindow;
   SDL_GLContext mContext;
};

} // namespace

namespace GFX {

// Starts SDL's video as a side effect when a display is present, and leaves it running.
bool isDisplayAvailable()
{
   return startVideo();
}

std::unique_ptr<GLContext> createWindowContext(const char* title, const Point2I& size, bool fullScreen)
{
   if (!startVideo()) {
      Con::errorf("GFX: no display to open a window on.");
      return nullptr;
   }
   // The GL attributes must be set before SDL_CreateWindow, since the window's pixel format is
   // chosen from them.
   SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
   SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
   SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
   SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
   SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
   Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
   if (fullScreen)
      flags |= SDL_WINDOW_FULLSCREEN;
   SDL_Window* window = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         size.x, size.y, flags);
   if (!window) {
      Con::errorf("GFX: the window could not be opened: %s", SDL_GetError());
      return nullptr;
   }
   SDL_GLContext context = SDL_GL_CreateContext(window);
   if (!context) {
      Con::errorf("GFX: no OpenGL context for the window: %s", SDL_GetError());
      // No WindowContext owns the window yet, so it is destroyed by hand. SDL_GetError is read
      // before that, while it still describes the failed context.
      SDL_DestroyWindow(window);
      return nullptr;
   }
   return std::make_unique<WindowContext>(window, context);
}

} // namespace GFX
