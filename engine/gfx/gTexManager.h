#pragma once
// Textures: GL textures made from bitmaps, shared by name and released by reference count.
//
// A texture is padded to power-of-two sides; the bitmap sits in its top-left corner, so
// texture coordinates of the bitmap's far edges are bitmapSize / textureSize.
//
// Textures work without a context: a handle keeps its bitmap and sizes, and the upload happens
// once a context is active. makeZombie frees every GL texture and keeps the records;
// resurrect rebuilds them by kind, so handles stay valid across a context change.

#include <memory>
#include <string>

#include "engine/core/types.h"
#include "engine/gfx/gBitmap.h"

enum TextureHandleType
{
   BitmapTexture = 1,     // from a file (or registered under its file's name); re-read on reload
   MemoryTexture = 2,     // made in memory (font atlases); rebuilt from its bitmap
   BitmapKeepTexture = 3, // keeps its bitmap; rebuilt from it
   MeshTexture = 4,       // a model's texture; re-read through the load hook when there is one
   TerrainTexture = 5,    // the terrain's blended texture; rebuilt from its bitmap
};

struct TextureObject
{
   std::string name; // the cache key, compared case-sensitively
   TextureHandleType type = BitmapTexture;
   U32 glName = 0;
   U32 bitmapWidth = 0;
   U32 bitmapHeight = 0;
   U32 texWidth = 0;
   U32 texHeight = 0;
   bool clamp = false;
   bool keepBitmap = false;
   // Kept when asked for, or until the first upload.
   std::unique_ptr<GBitmap> bitmap;
   S32 refCount = 0;
};

namespace TextureManager {

// Loads and shares a texture by path; an existing one of that name is answered at once.
// Without an extension, .png, .jpg, .gif and .bmp are tried in turn. Null when nothing loads.
TextureObject* loadTexture(const char* path, TextureHandleType type, bool clamp);
// Registers bitmap under name (taking it); an existing texture of that name gets the new
// pixels. keepBitmap keeps a copy for getBitmap and later changes.
TextureObject* registerTexture(const char* name, std::unique_ptr<GBitmap> bitmap, TextureHandleType type,
                               bool clamp, bool keepBitmap);
TextureObject* findTexture(const char* name);

void addRef(TextureObject* texture);
// Frees the texture with its last reference.
void release(TextureObject* texture);

// Re-uploads texture from its kept bitmap, or re-reads its file.
bool refresh(TextureObject* texture);
// The GL name, uploading first when a context is active and the texture has none yet.
U32 getGLName(TextureObject* texture);

// Device loss: free every GL texture, keep the records. resurrect rebuilds them in the
// current context; a texture whose file has gone keeps no GL name and reports an error.
void makeZombie();
void resurrect();
bool isZombie();

// The game's name rules for a texture load: fills bitmap and answers true when it found one.
// Without a hook, the path and its extensions are tried.
typedef bool (*LoadHook)(const char* path, TextureHandleType type, GBitmap& bitmap);
void setLoadHook(LoadHook hook);
// Reads path with the extension rule (no hook): what a hook falls back to.
bool readBitmap(const char* path, GBitmap& bitmap);

// Called before the zombie pass frees GL memory and after resurrect has rebuilt it.
enum Event
{
   BeforeZombie,
   AfterResurrect,
};
typedef void (*EventCallback)(Event event, void* user);
S32 registerEventCallback(EventCallback callback, void* user);
void unregisterEventCallback(S32 id);

U32 getTextureCount();

} // namespace TextureManager

class TextureHandle
{
public:
   TextureHandle() = default;
   TextureHandle(const char* path, TextureHandleType type = BitmapTexture, bool clamp = false);
   // Registers bitmap under name, taking it.
   TextureHandle(const char* name, std::unique_ptr<GBitmap> bitmap, TextureHandleType type, bool clamp,
                 bool keepBitmap);
   explicit TextureHandle(TextureObject* object);
   TextureHandle(const TextureHandle& other);
   TextureHandle(TextureHandle&& other) noexcept;
   TextureHandle& operator=(const TextureHandle& other);
   TextureHandle& operator=(TextureHandle&& other) noexcept;
   ~TextureHandle();

   bool set(const char* path, TextureHandleType type = BitmapTexture, bool clamp = false);
   void clear();

   explicit operator bool() const { return mObject != nullptr; }
   TextureObject* getObject() const { return mObject; }

   const char* getName() const { return mObject ? mObject->name.c_str() : ""; }
   // The bitmap's size.
   U32 getWidth() const { return mObject ? mObject->bitmapWidth : 0; }
   U32 getHeight() const { return mObject ? mObject->bitmapHeight : 0; }
   // The padded texture's size: texture coordinates divide by these.
   U32 getTexWidth() const { return mObject ? mObject->texWidth : 0; }
   U32 getTexHeight() const { return mObject ? mObject->texHeight : 0; }
   // Null unless the bitmap is kept (or not yet uploaded).
   GBitmap* getBitmap() const { return mObject ? mObject->bitmap.get() : nullptr; }
   U32 getGLName() const { return mObject ? TextureManager::getGLName(mObject) : 0; }
   bool refresh() { return mObject && TextureManager::refresh(mObject); }

private:
   TextureObject* mObject = nullptr;
};
