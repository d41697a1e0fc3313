// The one active GL context, and the device-loss pass around replacing it.

#include "engine/gfx/gTexManager.h"
#include "engine/gfx/glContext.h"

namespace {

std::unique_ptr<GLContext>& active()
{
   static std::unique_ptr<GLContext>* context = new std::unique_ptr<GLContext>;
   return *context;
}

} // namespace

namespace GFX {

const char* getDeviceName()
{
   return "OpenGL";
}

void setActiveContext(std::unique_ptr<GLContext> context)
{
   std::unique_ptr<GLContext>& current = active();
   if (current) {
      // The old context is still current while its textures are freed.
      TextureManager::makeZombie();
      current.reset();
   }
   current = std::move(context);
   if (current) {
      current->makeCurrent();
      TextureManager::resurrect();
   }
}

GLContext* getActiveContext()
{
   return active().get();
}

bool isActive()
{
   return active() != nullptr;
}

bool makeActiveCurrent()
{
   return active() && active()->makeCurrent();
}

} // namespace GFX
