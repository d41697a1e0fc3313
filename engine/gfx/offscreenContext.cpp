// The offscreen context: an EGL pbuffer on Mesa's surfaceless platform, so that rendering
// works on a machine without a display or a GPU.

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "engine/console/console.h"
#include "engine/gfx/glContext.h"

namespace {

// The display is initialised once and kept for the process: terminating it would take every
// other context with it.
EGLDisplay getDisplay()
{
   // The lambda runs on the first call only, and its result is kept even when it is
   // EGL_NO_DISPLAY, so a failed start is not tried again later in the process.
   static EGLDisplay display = [] {
      EGLDisplay d = EGL_NO_DISPLAY;
      auto getPlatformDisplay =
         reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
      // The EXT entry point exists only where EGL has the platform extension, so its address is
      // looked up at run time. A null address or a refused platform falls back to the default
      // display below.
      if (getPlatformDisplay)
         d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
      if (d == EGL_NO_DISPLAY)
         d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
      EGLint major = 0, minor = 0;
      if (d != EGL_NO_DISPLAY && !eglInitialize(d, &major, &minor))
         d = EGL_NO_DISPLAY;
      return d;
   }();
   return display;
}

class OffscreenContext final : public GLContext
{
public:
   OffscreenContext(EGLDisplay display, EGLConfig config, EGLContext context)
      : mDisplay(display), mConfig(config), mContext(context)
   {
   }
   // The context is released first if it is current on this thread, because EGL puts off
   // destroying a context or surface that is still in use. A context whose first resize failed has
   // no surface, hence the test before destroying one.
   ~OffscreenContext() override
   {
      if (eglGetCurrentContext() == mContext)
         eglMakeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      if (mSurface != EGL_NO_SURFACE)
         eglDestroySurface(mDisplay, mSurface);
      eglDestroyContext(mDisplay, mContext);
   }

   // Pbuffers have a fixed size, so a resize makes a new surface and swaps it in under the same
   // context. Textures and other GL objects belong to the context and survive, but the pixels
   // drawn so far go with the old surface.
   bool resize(const Point2I& size) override
   {
      if (size.x <= 0 || size.y <= 0)
         return false;
      const EGLint attributes[] = {EGL_WIDTH, size.x, EGL_HEIGHT, size.y, EGL_NONE};
      // The new surface is made before the old one is touched, so a failure here returns with the
      // old surface and mSize intact.
      EGLSurface surface = eglCreatePbufferSurface(mDisplay, mConfig, attributes);
      if (surface == EGL_NO_SURFACE)
         return false;
      // Remembered so that a resize gives the context back to the thread only if it had it;
      // resizing an inactive context does not take the thread from another one.
      const bool wasCurrent = eglGetCurrentContext() == mContext;
      if (wasCurrent)
         eglMakeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      if (mSurface != EGL_NO_SURFACE)
         eglDestroySurface(mDisplay, mSurface);
      mSurface = surface;
      mSize = size;
      if (wasCurrent)
         makeCurrent();
      return true;
   }

   bool makeCurrent() override { return eglMakeCurrent(mDisplay, mSurface, mSurface, mContext) == EGL_TRUE; }
   void swapBuffers() override { eglSwapBuffers(mDisplay, mSurface); }
   Point2I getSize() const override { return mSize; }
   bool isWindow() const override { return false; }

private:
   EGLDisplay mDisplay;
   EGLConfig mConfig;
   EGLContext mContext;
   // Stays EGL_NO_SURFACE until the first successful resize, which createOffscreenContext requires
   // before handing the object out.
   EGLSurface mSurface = EGL_NO_SURFACE;
   Point2I mSize;
};

} // namespace

namespace GFX {

std::unique_ptr<GLContext> createOffscreenContext(const Point2I& size)
{
   EGLDisplay display = getDisplay();
   if (display == EGL_NO_DISPLAY) {
      Con::errorf("GFX: no EGL display for offscreen rendering.");
      return nullptr;
   }
   const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                      EGL_PBUFFER_BIT,
                                      EGL_RED_SIZE,
                                      8,
                                      EGL_GREEN_SIZE,
                                      8,
                                      EGL_BLUE_SIZE,
                                      8,
                                      EGL_ALPHA_SIZE,
                                      8,
                                      EGL_DEPTH_SIZE,
                                      24,
                                      EGL_RENDERABLE_TYPE,
                                      EGL_OPENGL_BIT,
                                      EGL_NONE};
   EGLConfig config = nullptr;
   EGLint count = 0;
   // The bound API is per-thread state that eglCreateContext reads, and EGL starts with OpenGL ES,
   // so desktop OpenGL has to be bound before the context is created.
   if (!eglBindAPI(EGL_OPENGL_API) || !eglChooseConfig(display, configAttributes, &config, 1, &count) ||
       count < 1) {
      Con::errorf("GFX: no EGL configuration for an offscreen OpenGL context.");
      return nullptr;
   }
   // Sharing with EGL_NO_CONTEXT means textures from another context do not exist in this one.
   EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
   if (context == EGL_NO_CONTEXT) {
      Con::errorf("GFX: the offscreen OpenGL context could not be created (0x%x).", unsigned(eglGetError()));
      return nullptr;
   }
   auto result = std::make_unique<OffscreenContext>(display, config, context);
   // The first resize creates the surface. If it fails, for example for a width of 0, result goes
   // out of scope and its destructor frees the EGL context.
   if (!result->resize(size)) {
      Con::errorf("GFX: no %dx%d offscreen surface.", size.x, size.y);
      return nullptr;
   }
   return result;
}

} // namespace GFX
