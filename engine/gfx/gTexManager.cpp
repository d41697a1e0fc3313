/*
 * Keeps one record per texture name in a shared map and ties its GL texture to whether a context
 * is active. Loading and registering fill in the sizes and bitmap first and then try to upload; if
 * that is impossible, getGLName tries again later. New records start with no references, and
 * TextureHandle does the counting, so the last handle to let go removes the record. makeZombie and
 * resurrect walk the same map to drop and rebuild the GL side, with the callbacks told before and
 * after.
 */
#include "engine/gfx/gTexManager.h"

#include <GL/gl.h>

#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/console/console.h"
#include "engine/gfx/glContext.h"

namespace {

struct Callback
{
   S32 id;
   TextureManager::EventCallback callback;
   void* user;
};

struct State
{
   std::unordered_map<std::string, TextureObject*> textures;
   TextureManager::LoadHook loadHook = nullptr;
   std::vector<Callback> callbacks;
   S32 nextCallbackId = 1;
   bool zombie = false;
};

State& state()
{
   // Never destroyed, so a handle in a static object can still release its texture during exit.
   static State* s = new State;
   return *s;
}

U32 paddedSize(U32 size)
{
   // Smallest power of two that is not below size: 300 gives 512, 256 stays 256, and 0 gives 1.
   U32 padded = 1;
   while (padded < size)
      padded <<= 1;
   return padded;
}

bool hasExtension(const char* path)
{
   const char* slash = std::strrchr(path, '/');
   const char* backslash = std::strrchr(path, '\\');
   const char* base = slash > backslash ? slash : backslash;
   const char* dot = std::strrchr(path, '.');
   // A dot counts only after the last separator, so "maps.v2/stone" has no extension.
   return dot && (!base || dot > base);
}

void freeGL(TextureObject* texture)
{
   // Without a context the GL call is skipped, but the name is still cleared, so the record counts
   // as not uploaded.
   if (texture->glName && GFX::makeActiveCurrent()) {
      GLuint name = texture->glName;
      glDeleteTextures(1, &name);
   }
   texture->glName = 0;
}

void setSizes(TextureObject* texture, const GBitmap& bitmap)
{
   texture->bitmapWidth = bitmap.getWidth();
   texture->bitmapHeight = bitmap.getHeight();
   texture->texWidth = paddedSize(bitmap.getWidth());
   texture->texHeight = paddedSize(bitmap.getHeight());
}

// Uploads the held bitmap into a fresh GL texture; drops it afterwards unless it is kept.
bool upload(TextureObject* texture)
{
   // Failing here changes nothing: the bitmap stays on the record for a later attempt.
   if (!texture->bitmap || state().zombie || !GFX::makeActiveCurrent())
      return false;
   const GBitmap& bitmap = *texture->bitmap;
   setSizes(texture, bitmap);
   const GLenum format = bitmap.getFormat() == GBitmap::Alpha ? GL_ALPHA
                         : bitmap.getFormat() == GBitmap::RGB ? GL_RGB
                                                              : GL_RGBA;
   // An existing name is reused, so a refresh changes the texture in place.
   GLuint name = texture->glName;
   if (!name)
      glGenTextures(1, &name);
   glBindTexture(GL_TEXTURE_2D, name);
   // Bitmap rows have no padding. GL's default alignment of 4 would misread an RGB row 3 pixels
   // wide, taking its 9 bytes for 12.
   glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
   // The first call allocates the padded size without data, and the second fills the corner. A 300
   // x 200 bitmap sits in a 512 x 256 texture, so its right edge is at 300 / 512.
   glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), GLsizei(texture->texWidth), GLsizei(texture->texHeight), 0,
                format, GL_UNSIGNED_BYTE, nullptr);
   glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GLsizei(bitmap.getWidth()), GLsizei(bitmap.getHeight()), format,
                   GL_UNSIGNED_BYTE, bitmap.getBits());
   glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
   glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
   const GLint wrap = texture->clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
   glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
   glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
   texture->glName = name;
   // Memory textures have no file to come back from, so they always keep their pixels.
   if (!texture->keepBitmap && texture->type != MemoryTexture && texture->type != TerrainTexture)
      texture->bitmap.reset();
   return true;
}

bool readForLoad(const char* path, TextureHandleType type, GBitmap& bitmap)
{
   State& s = state();
   // A hook replaces the default lookup entirely; its failure is final unless it calls readBitmap
   // itself.
   if (s.loadHook)
      return s.loadHook(path, type, bitmap);
   return TextureManager::readBitmap(path, bitmap);
}

void notify(TextureManager::Event event)
{
   // Works on a copy, so a callback may register or unregister others without upsetting the loop.
   // Such changes take effect from the next event.
   const std::vector<Callback> callbacks = state().callbacks;
   for (const Callback& c : callbacks)
      c.callback(event, c.user);
}

} // namespace

namespace TextureManager {

bool readBitmap(const char* path, GBitmap& bitmap)
{
   if (!path || !*path)
      return false;
   // A path with an extension that cannot be read still goes through the list below, so "stone.v2"
   // can find "stone.v2.png".
   if (hasExtension(path) && bitmap.readFile(path))
      return true;
   static const char* const extensions[] = {".png", ".jpg", ".gif", ".bmp"};
   for (const char* ext : extensions) {
      const std::string candidate = std::string(path) + ext;
      if (bitmap.readFile(candidate.c_str()))
         return true;
   }
   return false;
}

TextureObject* findTexture(const char* name)
{
   if (!name)
      return nullptr;
   State& s = state();
   auto it = s.textures.find(name);
   return it == s.textures.end() ? nullptr : it->second;
}

TextureObject* loadTexture(const char* path, TextureHandleType type, bool clamp)
{
   if (!path || !*path)
      return nullptr;
   // The existing record keeps its own type and clamp; the ones passed here are ignored.
   if (TextureObject* existing = findTexture(path))
      return existing;
   auto bitmap = std::make_unique<GBitmap>();
   if (!readForLoad(path, type, *bitmap))
      return nullptr;
   auto* texture = new TextureObject;
   texture->name = path;
   texture->type = type;
   texture->clamp = clamp;
   texture->keepBitmap = type == BitmapKeepTexture;
   // The sizes are set here as well as in upload, which returns early without a context. Handles
   // can then report dimensions before any GL texture exists.
   setSizes(texture, *bitmap);
   texture->bitmap = std::move(bitmap);
   state().textures[texture->name] = texture;
   // The result is not checked, since a record without a GL texture is valid. The caller must add
   // a reference; set does so for handles.
   upload(texture);
   return texture;
}

TextureObject* registerTexture(const char* name, std::unique_ptr<GBitmap> bitmap, TextureHandleType type,
                               bool clamp, bool keepBitmap)
{
   if (!name || !bitmap || bitmap->isEmpty())
      return nullptr;
   TextureObject* texture = findTexture(name);
   // An existing record is changed in place, so handles that already point at it see the new
   // pixels, sizes and type.
   if (!texture) {
      texture = new TextureObject;
      texture->name = name;
      state().textures[texture->name] = texture;
   }
   texture->type = type;
   texture->clamp = clamp;
   texture->keepBitmap = keepBitmap || type == BitmapKeepTexture;
   setSizes(texture, *bitmap);
   texture->bitmap = std::move(bitmap);
   upload(texture);
   return texture;
}

void addRef(TextureObject* texture)
{
   if (texture)
      texture->refCount++;
}

void release(TextureObject* texture)
{
   // The record leaves the map before it is deleted, so findTexture cannot answer a dangling
   // pointer. Handles are the usual callers, one release for each addRef.
   if (!texture || --texture->refCount > 0)
      return;
   state().textures.erase(texture->name);
   freeGL(texture);
   delete texture;
}

bool refresh(TextureObject* texture)
{
   if (!texture)
      return false;
   // A kept bitmap wins over the file, so edits made through getBitmap are uploaded and not
   // overwritten by a new read.
   if (!texture->bitmap) {
      auto bitmap = std::make_unique<GBitmap>();
      if (!readForLoad(texture->name.c_str(), texture->type, *bitmap))
         return false;
      texture->bitmap = std::move(bitmap);
   }
   setSizes(texture, *texture->bitmap);
   upload(texture);
   // True means that pixels were available, not that they reached GL.
   return true;
}

U32 getGLName(TextureObject* texture)
{
   if (!texture)
      return 0;
   // Makes the upload lazy: a texture loaded without a context gets its GL name on the first
   // request after one becomes active. While that is not possible, 0 is answered.
   if (!texture->glName && texture->bitmap)
      upload(texture);
   return texture->glName;
}

void makeZombie()
{
   State& s = state();
   if (s.zombie)
      return;
   // Callbacks run while the GL names are still present. The flag is set last and makes upload
   // refuse until resurrect.
   notify(BeforeZombie);
   for (auto& entry : s.textures)
      freeGL(entry.second);
   s.zombie = true;
}

void resurrect()
{
   State& s = state();
   // Must be cleared before the loop, or upload would turn every texture away.
   s.zombie = false;
   for (auto& entry : s.textures) {
      TextureObject* texture = entry.second;
      // Kept or not yet uploaded pixels are used directly. Other textures dropped theirs after
      // uploading and are read again by name, through the hook if one is set.
      if (texture->bitmap) {
         upload(texture);
         continue;
      }
      auto bitmap = std::make_unique<GBitmap>();
      if (!readForLoad(texture->name.c_str(), texture->type, *bitmap)) {
         Con::errorf("Error resurrecting the texture cache.\nPossible cause: a bitmap was deleted during the "
                     "course of gameplay.\nMissing Filename: %s.",
                     texture->name.c_str());
         // One unreadable file does not stop the rest from being rebuilt.
         continue;
      }
      texture->bitmap = std::move(bitmap);
      upload(texture);
   }
   notify(AfterResurrect);
}

bool isZombie()
{
   return state().zombie;
}

void setLoadHook(LoadHook hook)
{
   state().loadHook = hook;
}

S32 registerEventCallback(EventCallback callback, void* user)
{
   State& s = state();
   // Ids count up from 1 and are not handed out again after unregistering, so an old id cannot
   // remove a newer callback.
   const S32 id = s.nextCallbackId++;
   s.callbacks.push_back({id, callback, user});
   return id;
}

void unregisterEventCallback(S32 id)
{
   auto& callbacks = state().callbacks;
   for (auto it = callbacks.begin(); it != callbacks.end(); ++it)
      if (it->id == id) {
         callbacks.erase(it);
         return;
      }
}

U32 getTextureCount()
{
   return U32(state().textures.size());
}

} // namespace TextureManager

//------------------------------------------------------------------------------------------

TextureHandle::TextureHandle(const char* path, TextureHandleType type, bool clamp)
{
   set(path, type, clamp);
}

TextureHandle::TextureHandle(const char* name, std::unique_ptr<GBitmap> bitmap, TextureHandleType type,
                             bool clamp, bool keepBitmap)
   : mObject(TextureManager::registerTexture(name, std::move(bitmap), type, clamp, keepBitmap))
{
   TextureManager::addRef(mObject);
}

TextureHandle::TextureHandle(TextureObject* object) : mObject(object)
{
   TextureManager::addRef(mObject);
}

TextureHandle::TextureHandle(const TextureHandle& other) : mObject(other.mObject)
{
   TextureManager::addRef(mObject);
}

TextureHandle::TextureHandle(TextureHandle&& other) noexcept : mObject(other.mObject)
{
   // The reference moves along with the pointer, so the count stays as it is. Emptying the source
   // keeps its destructor from releasing it.
   other.mObject = nullptr;
}

TextureHandle& TextureHandle::operator=(const TextureHandle& other)
{
   if (this != &other) {
      // The new reference is taken before the old one goes. If both handles share a texture, its
      // count never touches zero in between.
      TextureManager::addRef(other.mObject);
      clear();
      mObject = other.mObject;
   }
   return *this;
}

TextureHandle& TextureHandle::operator=(TextureHandle&& other) noexcept
{
   if (this != &other) {
      clear();
      mObject = other.mObject;
      other.mObject = nullptr;
   }
   return *this;
}

TextureHandle::~TextureHandle()
{
   clear();
}

bool TextureHandle::set(const char* path, TextureHandleType type, bool clamp)
{
   // The new texture is loaded and counted before the old one is released, so setting the same
   // path again goes from 1 to 2 and back to 1 without a reload. A failed load leaves the handle
   // empty, not on its former texture.
   TextureObject* object = TextureManager::loadTexture(path, type, clamp);
   TextureManager::addRef(object);
   clear();
   mObject = object;
   return mObject != nullptr;
}

void TextureHandle::clear()
{
   TextureObject* object = mObject;
   // Emptied first, so the handle no longer points at the record when release deletes it. A second
   // clear does nothing.
   mObject = nullptr;
   TextureManager::release(object);
}
