/*
 * Draws water squares with a shared animation and marks the ground under them in the terrain's
 * detail grid. Adding a water object sets its box and turns free cells into restricted ones;
 * removing it undoes that for cells that are still its own. The frame list, current frame and last
 * change time are global, so all water shows the same frame, and whichever object is drawn moves
 * the animation on. initTextures finds the frame files, while their textures load at first use
 * during drawing.
 */
#include "engine/game/water.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>

#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/console/consoleTypes.h"
#include "engine/core/bitStream.h"
#include "engine/game/gameHooks.h"
#include "engine/game/tsCliff.h"
#include "engine/gfx/gTexManager.h"
#include "engine/gfx/glContext.h"
#include "engine/platform/platformFiles.h"
#include "engine/platform/platformTime.h"
#include "engine/scene/objectTypes.h"
#include "engine/scene/rayInfo.h"
#include "engine/scene/sceneRender.h"
#include "engine/scene/sceneRenderImage.h"
#include "engine/scene/sceneState.h"
#include "engine/terrain/hw2terrcommon.h"

IMPLEMENT_CO_NETOBJECT(TSWater);
IMPLEMENT_CO_NETOBJECT(TSShallowWater);
IMPLEMENT_CO_NETOBJECT(TSDeepWater);

namespace {

constexpr U32 kMaxFrames = 500;

constexpr const char* kDefaultTexturePath = "assets/data/water/A_Water";
constexpr S32 kDefaultAnimSpeed = 200;
// Shared by all water and read in onAdd, so a later change does not resize water already added.
F32 gSquareSize = 4.0f;

// File names in frame order; the position in this list is the frame number.
std::vector<std::string> gFrames;
// The frames' textures, each loaded at its first draw and kept while the frames are. Never
// destroyed: the texture manager may be gone by the time statics are.
std::vector<TextureHandle>& gFrameTextures = *new std::vector<TextureHandle>;

const TextureHandle& FrameTexture(U32 frame)
{
   static const TextureHandle none;
   // With no frames loaded, even frame 0 ends here, and renderObject falls back to a plain colour.
   if (frame >= gFrames.size())
      return none;
   // The sizes differ after a new set of frames was found; the list then starts again with empty
   // handles.
   if (gFrameTextures.size() != gFrames.size())
      gFrameTextures.assign(gFrames.size(), TextureHandle());
   if (!gFrameTextures[frame])
      gFrameTextures[frame].set(gFrames[frame].c_str(), MeshTexture);
   return gFrameTextures[frame];
}
U32 gCurrentFrame = 0;
// In milliseconds, on the same clock that is passed to advanceAnimation.
U32 gLastChange = 0;

// A frame loads when its file is there and holds a PNG image.
bool loadFrame(const std::string& name)
{
   Platform::FileHandle file(Platform::fopen(name.c_str(), "rb"));
   if (!file)
      return false;
   static const U8 kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
   U8 head[8];
   // A file shorter than 8 bytes fails before the comparison. Only the signature is checked, so a
   // damaged image behind it still counts as a frame.
   return std::fread(head, 1, sizeof(head), file.get()) == sizeof(head) &&
          std::memcmp(head, kSignature, sizeof(head)) == 0;
}

// The footprint cells under the square at a water object's position.
hw2terr::GridRectangle WaterWindow(const SceneObject* water)
{
   const Point3F pos = water->getPosition();
   return hw2terr::FootprintSquareWindow(pos.x, pos.y, 0);
}

} // namespace

TSWater::TSWater()
{
   setTypeMask(getType() | StaticObjectType | WaterObjectType);
   mNetFlags |= IsGhost;
}

TSShallowWater::TSShallowWater()
{
   mAlpha = 0.6f;
}

TSDeepWater::TSDeepWater() = default;

void TSWater::initPersistFields()
{
   Parent::initPersistFields();
   addField("mark", TypeBool, Offset(mark, TSWater));
   addField("points", TypePoint2IVector, Offset(points, TSWater));
}

void TSWater::consoleInit()
{
   // Each of the three classes sets the same two variables; scripts may change them, and an
   // empty one means its default.
   Con::setVariable("WaterTexturePath", kDefaultTexturePath);
   Con::setIntVariable("WaterAnimSpeed", kDefaultAnimSpeed);
}

//------------------------------------------------------------------------------------------
// Life cycle

bool TSWater::onAdd()
{
   if (!Parent::onAdd())
      return false;
   // The box starts at the object's position and extends one square along x and y: with size 4 it
   // covers 0 to 4 on both, and -0.5 to 0.5 in height. It is set before addToScene, so the object
   // enters the scene with this box.
   setObjBox(Box3F(0.0f, 0.0f, -0.5f, gSquareSize, gSquareSize, 0.5f));
   setRenderTransform(getTransform());
   addToScene();

   if (hw2terr::detGrid* grid = hw2terr::GetDetailGrid()) {
      hw2terr::ForEachTile(*grid, WaterWindow(this), [](hw2terr::detailTile& tile) {
         // Every cell gets the mark, also a blocked one, because TSCliff::onRemove reads it to
         // decide what to restore.
         tile.water = 1;
         // Water turns free ground into restricted ground.
         if (tile.code == hw2terr::TileFree) {
            tile.code = hw2terr::TileRestricted1;
            // Records that the restriction came from water; onRemove lifts only those.
            tile.waterCode = 1;
         }
      });
   }
   return true;
}

void TSWater::onRemove()
{
   removeFromScene();
   Parent::onRemove();
   if (hw2terr::detGrid* grid = hw2terr::GetDetailGrid()) {
      hw2terr::ForEachTile(*grid, WaterWindow(this), [](hw2terr::detailTile& tile) {
         tile.water = 0;
         // Cells with objects on them keep their code. A cell under a cliff has waterCode 0, so it
         // loses just the water mark and stays blocked until the cliff goes.
         if (tile.entries.empty() && tile.waterCode == 1) {
            tile.waterCode = 0;
            tile.code = hw2terr::TileFree;
         }
      });
   }
}

void TSWater::inspectPostApply()
{
   Parent::inspectPostApply();
   setMaskBits(UpdateMask);
}

//------------------------------------------------------------------------------------------
// Network

U32 TSWater::packUpdate(NetConnection* conn, U32 mask, BitStream* stream)
{
   const U32 retained = Parent::packUpdate(conn, mask, stream);
   // Besides UpdateMask, any bit from 0x100 up sends the block: 0x2000 & ~0xFF is still 0x2000,
   // while a mask of 0x80 passes only if that is UpdateMask.
   if (stream->writeFlag((mask & UpdateMask) || (mask & ~0xFFu))) {
      stream->write(U8(mark ? 1 : 0));
      // The count travels as one byte, so of 300 points only the first 255 are sent.
      const U32 count = points.size() < 255 ? points.size() : 255;
      stream->write(U8(count));
      for (U32 i = 0; i < count; i++) {
         stream->write(points[i].x);
         stream->write(points[i].y);
      }
      stream->writeAffineTransform(getTransform());
   }
   return retained;
}

void TSWater::unpackUpdate(NetConnection* conn, BitStream* stream)
{
   Parent::unpackUpdate(conn, stream);
   if (!stream->readFlag())
      return;
   U8 flag = 0, count = 0;
   stream->read(&flag);
   mark = flag != 0;
   stream->read(&count);
   // Each update carries the whole list, so the old points must go or they would pile up.
   points.clear();
   for (U32 i = 0; i < count; i++) {
      Point2I p;
      stream->read(&p.x);
      stream->read(&p.y);
      points.push_back(p);
   }
   MatrixF mat;
   stream->readAffineTransform(&mat);
   setTransform(mat);
   // Sets the drawn place as well, so the water appears there at once.
   setRenderTransform(mat);
}

//------------------------------------------------------------------------------------------
// Picking and drawing

bool TSWater::castRay(const Point3F& start, const Point3F& end, RayInfo* info)
{
   return TSCliff::castRayBox(this, mObjBox, start, end, info);
}

bool TSWater::prepRenderImage(SceneState* state, U32)
{
   SceneRenderImage* image = hwNew SceneRenderImage;
   image->obj = this;
   // Holds for all water, also when its alpha is 1.
   image->isTranslucent = true;
   image->sortType = SceneRenderImage::Translucent;
   state->insertRenderImage(image);
   return true;
}

void TSWater::renderObject(SceneState*, SceneRenderImage*)
{
   // Called for each water object drawn, yet several in one frame do not speed up the animation:
   // after the first one steps, the others see almost no time passed. It also runs when GL is not
   // active.
   advanceAnimation(Platform::getRealMilliseconds());
   if (!GFX::isActive())
      return;
   // One flat quad over the top of the box, in the current animation frame; shallow water
   // lets the ground show through.
   const Box3F& box = mObjBox;
   const F32 z = box.maxExtents.z;
   const GLfloat verts[12] = {box.minExtents.x, box.minExtents.y, z, box.maxExtents.x, box.minExtents.y, z,
                              box.maxExtents.x, box.maxExtents.y, z, box.minExtents.x, box.maxExtents.y, z};
   const GLfloat uvs[8] = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f};
   const TextureHandle& frame = FrameTexture(getCurrentFrame());
   glPushMatrix();
   SceneRender::multMatrix(getRenderTransform());
   // The vertices are in object space; the scale acts on them first and the transform after it.
   glScalef(mObjScale.x, mObjScale.y, mObjScale.z);
   if (mAlpha < 1.0f) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      // See-through water writes no depth, so it does not hide what is drawn behind it later.
      glDepthMask(GL_FALSE);
   }
   if (const U32 tex = frame.getGLName()) {
      glEnable(GL_TEXTURE_2D);
      glBindTexture(GL_TEXTURE_2D, tex);
      // Modulating with white keeps the texture's colours and multiplies its alpha by mAlpha.
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
      glColor4f(1.0f, 1.0f, 1.0f, mAlpha);
   } else {
      glColor4f(0.2f, 0.4f, 0.75f, mAlpha);
   }
   glEnableClientState(GL_VERTEX_ARRAY);
   glEnableClientState(GL_TEXTURE_COORD_ARRAY);
   glVertexPointer(3, GL_FLOAT, 0, verts);
   glTexCoordPointer(2, GL_FLOAT, 0, uvs);
   glDrawArrays(GL_QUADS, 0, 4);
   glDisableClientState(GL_TEXTURE_COORD_ARRAY);
   glDisableClientState(GL_VERTEX_ARRAY);
   // Turned off whichever branches ran above, so the next object does not inherit texturing or
   // blending.
   glDisable(GL_TEXTURE_2D);
   glDisable(GL_BLEND);
   glDepthMask(GL_TRUE);
   glPopMatrix();
}

//------------------------------------------------------------------------------------------
// The shared animation

U32 TSWater::initTextures()
{
   // Starting empty lets a second call replace the frames instead of appending to them.
   uninitTextures();
   const char* variable = Con::getVariable("WaterTexturePath");
   const char* path = variable && *variable ? variable : kDefaultTexturePath;
   for (U32 n = 0; n < kMaxFrames; n++) {
      char number[16];
      // At least two digits: 0 gives "00", 12 gives "12" and 100 gives "100". The default path
      // thus starts with "A_Water00.PNG".
      std::snprintf(number, sizeof(number), "%.2u", n);
      const std::string name = std::string(path) + number + ".PNG";
      // The first gap ends the search: with files 00, 01 and 03 there are two frames.
      if (!loadFrame(name))
         break;
      gFrames.push_back(name);
   }
   return U32(gFrames.size());
}

void TSWater::uninitTextures()
{
   gFrameTextures.clear();
   gFrames.clear();
   // A new set may be shorter, so the old index could lie past its end.
   gCurrentFrame = 0;
}

U32 TSWater::getFrameCount()
{
   return U32(gFrames.size());
}

U32 TSWater::getCurrentFrame()
{
   return gCurrentFrame;
}

const std::string& TSWater::getFrameName(U32 frame)
{
   static const std::string none;
   // The reference into the list holds only until the frames are loaded or released again.
   return frame < gFrames.size() ? gFrames[frame] : none;
}

void TSWater::advanceAnimation(U32 nowMs)
{
   if (Game::isPaused() || gFrames.empty())
      return;
   const S32 speed = Con::getIntVariable("WaterAnimSpeed", kDefaultAnimSpeed);
   // The unsigned difference stays right when the clock wraps: from 0xFFFFFF00 to 0x100 it is 512
   // ms. The step needs more than the set time, so at 200 a difference of 200 waits and 201 moves
   // on. A negative speed counts as 0.
   if (nowMs - gLastChange <= U32(speed > 0 ? speed : 0))
      return;
   // With three frames the order is 0, 1, 2, 0. A long gap still moves one frame, since the time
   // is set to now and missed steps are not made up.
   gCurrentFrame = gCurrentFrame + 1 < gFrames.size() ? gCurrentFrame + 1 : 0;
   gLastChange = nowMs;
}

void TSWater::setSquareSize(F32 size)
{
   gSquareSize = size;
}

F32 TSWater::getSquareSize()
{
   return gSquareSize;
}

// Scripts can call this again after changing WaterTexturePath to switch to another set of frames.
ConsoleFunction(initWaterTextures, void, 1, 1, "() Loads the water animation frames.")
{
   TSWater::initTextures();
}

ConsoleFunction(uninitWaterTextures, void, 1, 1, "() Releases the water animation frames.")
{
   TSWater::uninitTextures();
}
