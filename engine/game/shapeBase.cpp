/*
 * Gives a game object an animated shape with script-driven threads, a fade, a skin and mounted
 * images, and copies that state from server to client. The datablock loads the shape;
 * onNewDataBlock hands it to setShape, which builds the instance that owns the threads. Setters
 * change the state and raise a mask bit, packUpdate writes the sections whose bits are set, and
 * unpackUpdate applies them to the ghost. Each side then runs threads and fade by itself, the
 * server per tick and the client per frame. Saved games carry the threads.
 */
#include "engine/game/shapeBase.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/console/consoleTypes.h"
#include "engine/core/bitStream.h"
#include "engine/core/stringFunctions.h"
#include "engine/game/processList.h"
#include "engine/gfx/glContext.h"
#include "engine/scene/rayInfo.h"
#include "engine/scene/sceneContainer.h"
#include "engine/scene/sceneRender.h"
#include "engine/scene/sceneRenderImage.h"
#include "engine/scene/sceneState.h"
#include "engine/sim/simBase.h"
#include "engine/ts/tsShapeCache.h"

IMPLEMENT_CO_DATABLOCK(ShapeBaseData);
IMPLEMENT_CO_NETOBJECT(ShapeBase);

// Optional. renderObject calls it once the sun light is on and before the shape is drawn, so it
// can still change the lighting.
ShapeBase::LightingHook ShapeBase::smLightingHook = nullptr;

namespace {

// On failure *out is left null, and the message goes to errorBuffer when the caller gave one.
bool loadDataBlockShape(StringTableEntry file, std::shared_ptr<TSShape>* out, const char* who,
                        char errorBuffer[256])
{
   std::string error;
   *out = TSShapeCache::load(file, &error);
   if (*out)
      return true;
   if (errorBuffer)
      dSprintf(errorBuffer, 256, "%s: Couldn't load shape \"%s\"", who, file);
   return false;
}

} // namespace

//------------------------------------------------------------------------------------------
// ShapeBaseData

void ShapeBaseData::initPersistFields()
{
   Parent::initPersistFields();
   addGroup("Render");
   addField("shapeFile", TypeFilename, Offset(shapeFile, ShapeBaseData));
   endGroup("Render");
   addGroup("Camera");
   addField("cameraDefaultFov", TypeF32, Offset(cameraDefaultFov, ShapeBaseData));
   addField("cameraMinFov", TypeF32, Offset(cameraMinFov, ShapeBaseData));
   addField("cameraMaxFov", TypeF32, Offset(cameraMaxFov, ShapeBaseData));
   endGroup("Camera");
}

bool ShapeBaseData::preload(bool server, char errorBuffer[256])
{
   if (!Parent::preload(server, errorBuffer))
      return false;
   // The local pair shares this object: the second preload finds the shape already there.
   if (!shapeFile || !*shapeFile) {
      // A datablock without a shape file is valid: any earlier shape is dropped and preload
      // succeeds.
      mShape.reset();
      return true;
   }
   if (mShape && mShape->sourcePath == shapeFile)
      return true;
   return loadDataBlockShape(shapeFile, &mShape, "ShapeBaseData", errorBuffer);
}

// unpackData reads these in the same order, after the parent's part. A null shapeFile travels as
// an empty string.
void ShapeBaseData::packData(BitStream* stream)
{
   Parent::packData(stream);
   stream->writeString(shapeFile ? shapeFile : "");
   stream->write(cameraDefaultFov);
   stream->write(cameraMinFov);
   stream->write(cameraMaxFov);
}

void ShapeBaseData::unpackData(BitStream* stream)
{
   Parent::unpackData(stream);
   char buf[256];
   stream->readString(buf);
   // buf ends with this call, so shapeFile has to point at the string table's entry instead.
   shapeFile = StringTable->insert(buf, true);
   stream->read(&cameraDefaultFov);
   stream->read(&cameraMinFov);
   stream->read(&cameraMaxFov);
}

//------------------------------------------------------------------------------------------
// ShapeBase: life cycle

ShapeBase::ShapeBase()
{
   // The shadow bit mirrors getShadowEnabled from the start; setShadowEnabled keeps the two in
   // step later.
   setTypeMask(getType() | ShapeBaseObjectType | (getShadowEnabled() ? U32(ShadowCasterObjectType) : 0u));
   mNetFlags |= Ghostable | ScopeAlways;
}

ShapeBase::~ShapeBase()
{
   // Each slot holds its own reference to its skin string, taken in mountImage, which has to be
   // given back here.
   for (U32 i = 0; i < MaxMountedImages; i++)
      NetStringTable::releaseHandle(mMountedImages[i].skinNameHandle);
   for (Thread& st : mScriptThread)
      st.thread = nullptr; // owned by the shape instance
}

void ShapeBase::initPersistFields()
{
   Parent::initPersistFields();
}

// Null without a datablock or when it is of another type; the camera functions then fall back to
// fixed numbers.
ShapeBaseData* ShapeBase::getShapeData() const
{
   return dynamic_cast<ShapeBaseData*>(mDataBlock);
}

bool ShapeBase::onAdd()
{
   if (!Parent::onAdd())
      return false;
   // The box is brought up to date before the object joins the scene. The script callback comes
   // last, so script sees an object already in the scene; onRemove runs the callback first for the
   // same reason.
   resetWorldBox();
   addToScene();
   if (isServerObject())
      scriptOnAdd();
   return true;
}

void ShapeBase::onRemove()
{
   if (isServerObject())
      scriptOnRemove();
   removeFromScene();
   Parent::onRemove();
}

void ShapeBase::onDeleteNotify(SimObject* obj)
{
   // A slot keeps a plain pointer to its image datablock, and mountImage asks for this notice.
   // Without the unmount the slot would point at a deleted object.
   for (U32 i = 0; i < MaxMountedImages; i++)
      if (mMountedImages[i].dataBlock == obj)
         unmountImage(i);
   Parent::onDeleteNotify(obj);
}

bool ShapeBase::onNewDataBlock(GameBaseData* dptr)
{
   if (!Parent::onNewDataBlock(dptr))
      return false;
   ShapeBaseData* data = dynamic_cast<ShapeBaseData*>(dptr);
   if (!data)
      return false;
   // Changing to a datablock with the same shape keeps the instance, so running threads go on
   // undisturbed.
   if (data->getShape() != mShape)
      setShape(data->getShape());
   mCameraFov = data->cameraDefaultFov;
   return true;
}

void ShapeBase::setShape(const std::shared_ptr<TSShape>& shape)
{
   // Threads belong to the old instance; the script states stay, their sequences are checked
   // against the new shape.
   for (Thread& st : mScriptThread)
      st.thread = nullptr;
   // The instance goes before the shape it was built from is let go. With no new shape, mObjBox
   // keeps its last bounds.
   mShapeInstance.reset();
   mShape = shape;
   if (mShape) {
      mShapeInstance = std::make_unique<TSShapeInstance>(mShape);
      mShapeInstance->reSkin(getSkinName());
      mObjBox = mShape->bounds;
   }
   for (Thread& st : mScriptThread) {
      // With a new shape of 3 sequences, a slot on sequence 5 falls back to -1 and Stop, while one
      // on sequence 2 gets a new TSThread. Position and time scale lived in the old TSThread and
      // are not carried over.
      if (!mShape || st.sequence >= (S32)mShape->getSequenceCount()) {
         st.sequence = -1;
         st.state = Thread::Stop;
      }
      if (st.sequence >= 0)
         updateThread(st);
   }
   resetWorldBox();
}

//------------------------------------------------------------------------------------------
// Script threads

TSThread* ShapeBase::threadInstance(Thread& st)
{
   // Created on first need and kept in the slot until setShape drops it; null when there is no
   // shape instance to own it.
   if (!st.thread && mShapeInstance)
      st.thread = mShapeInstance->addThread();
   return st.thread;
}

// Moves the TSThread to the slot's sequence at its present position. When the sequence already
// matches, nothing is done, so calling it again does not disturb playback.
void ShapeBase::updateThread(Thread& st)
{
   TSThread* t = threadInstance(st);
   if (!t)
      return;
   if (t->getSequence() != st.sequence)
      mShapeInstance->setSequence(t, st.sequence, t->getPos());
}

bool ShapeBase::setThreadSequence(U32 slot, S32 seq, bool reset)
{
   // setShape sets mShape and mShapeInstance together, so testing the instance makes the mShape
   // access valid. playThread relies on the range test to turn down a name lookup that failed.
   if (slot >= MaxScriptThreads || !mShapeInstance || seq < 0 || seq >= (S32)mShape->getSequenceCount())
      return false;
   Thread& st = mScriptThread[slot];
   TSThread* t = threadInstance(st);
   st.sequence = seq;
   st.state = Thread::Play;
   st.atEnd = false;
   // With reset, a forward thread starts at 0 and a backward one at 1. Without it the position
   // carries over: a thread at 0.4 goes on at 0.4 of the new sequence.
   mShapeInstance->setSequence(t, seq, reset ? (st.forward ? 0.0f : 1.0f) : t->getPos());
   // One bit per slot: slot 2 raises ThreadMaskN << 2, so packUpdate can leave out the threads
   // that did not change.
   setMaskBits(ThreadMaskN << slot);
   return true;
}

bool ShapeBase::playThread(U32 slot, const char* sequenceName)
{
   if (slot >= MaxScriptThreads || !mShape)
      return false;
   // Passing true for reset makes each call start over, even when the same sequence is playing.
   return setThreadSequence(slot, mShape->findSequence(sequenceName), true);
}

bool ShapeBase::playThread(U32 slot)
{
   if (slot >= MaxScriptThreads || mScriptThread[slot].sequence < 0)
      return false;
   Thread& st = mScriptThread[slot];
   // A thread that ran to its end is still in Play with atEnd set, so resuming it changes nothing.
   // Playing by name, stopThread, setThreadPosition or a change of direction clears atEnd.
   if (st.state != Thread::Play) {
      st.state = Thread::Play;
      setMaskBits(ThreadMaskN << slot);
   }
   return true;
}

bool ShapeBase::stopThread(U32 slot)
{
   if (slot >= MaxScriptThreads || mScriptThread[slot].sequence < 0)
      return false;
   Thread& st = mScriptThread[slot];
   // The sequence is kept, so playThread(slot) can start it again from the rewound position: 0
   // when forward, 1 when backward.
   st.state = Thread::Stop;
   st.atEnd = false;
   if (TSThread* t = threadInstance(st))
      mShapeInstance->setPos(t, st.forward ? 0.0f : 1.0f);
   setMaskBits(ThreadMaskN << slot);
   return true;
}

bool ShapeBase::pauseThread(U32 slot)
{
   if (slot >= MaxScriptThreads || mScriptThread[slot].sequence < 0)
      return false;
   Thread& st = mScriptThread[slot];
   // Position and atEnd stay as they are. The mask is raised on a real change, so repeated calls
   // cause no network traffic.
   if (st.state != Thread::Pause) {
      st.state = Thread::Pause;
      setMaskBits(ThreadMaskN << slot);
   }
   return true;
}

bool ShapeBase::setThreadDir(U32 slot, bool forward)
{
   // No sequence is needed here, so the direction can be chosen before the first play. Clearing
   // atEnd lets a finished thread run back the way it came.
   if (slot >= MaxScriptThreads)
      return false;
   Thread& st = mScriptThread[slot];
   if (st.forward != forward) {
      st.forward = forward;
      st.atEnd = false;
      setMaskBits(ThreadMaskN << slot);
   }
   return true;
}

bool ShapeBase::setThreadTimeScale(U32 slot, F32 scale)
{
   if (slot >= MaxScriptThreads || !std::isfinite(scale))
      return false;
   // The scale lives in the TSThread and not in the slot, so one is created here if need be, even
   // before a sequence is set.
   TSThread* t = threadInstance(mScriptThread[slot]);
   if (!t)
      return false;
   if (t->getTimeScale() != scale) {
      mShapeInstance->setTimeScale(t, scale);
      setMaskBits(ThreadMaskN << slot);
   }
   return true;
}

F32 ShapeBase::getThreadTimeScale(U32 slot) const
{
   // Being const, this creates no thread: a slot not yet used reports 0 rather than a default
   // scale.
   if (slot >= MaxScriptThreads || !mScriptThread[slot].thread)
      return 0.0f;
   return mScriptThread[slot].thread->getTimeScale();
}

bool ShapeBase::setThreadPosition(U32 slot, F32 pos)
{
   if (slot >= MaxScriptThreads || mScriptThread[slot].sequence < 0)
      return false;
   Thread& st = mScriptThread[slot];
   TSThread* t = threadInstance(st);
   if (!t)
      return false;
   mShapeInstance->setPos(t, pos);
   // Once moved, the thread counts as unfinished, and advanceThreads runs it again if it is in
   // Play.
   st.atEnd = false;
   setMaskBits(ThreadMaskN << slot);
   return true;
}

F32 ShapeBase::getThreadPosition(U32 slot) const
{
   if (slot >= MaxScriptThreads || !mScriptThread[slot].thread)
      return 0.0f;
   return mScriptThread[slot].thread->getPos();
}

void ShapeBase::advanceThreads(F32 dt)
{
   if (!mShapeInstance)
      return;
   for (U32 i = 0; i < MaxScriptThreads; i++) {
      Thread& st = mScriptThread[i];
      // atEnd keeps a finished thread out of the loop, so onEndSequence is called once per run and
      // not on each later tick.
      if (st.state != Thread::Play || st.atEnd || !st.thread || st.sequence < 0)
         continue;
      // Backward play is negative time: one server tick feeds such a thread -0.032 s.
      mShapeInstance->advanceTime(st.forward ? dt : -dt, st.thread);
      if (st.thread->hitEnd()) {
         st.atEnd = true;
         // Script hears of the end from the server alone; the ghost sets its own atEnd without a
         // callback.
         if (isServerObject() && mDataBlock)
            Con::executef(mDataBlock, "onEndSequence", getIdString(), (S32)i);
      }
   }
}

void ShapeBase::processTick(const Move* move)
{
   Parent::processTick(move);
   // The server's threads and fades keep time by ticks; the client's by frames.
   if (isServerObject()) {
      advanceThreads(ProcessList::TickSeconds);
      updateFade(ProcessList::TickSeconds);
   }
}

void ShapeBase::advanceTime(F32 dt)
{
   Parent::advanceTime(dt);
   // The counterpart of the server branch in processTick. Each object runs on one clock, so its
   // threads and fade are not advanced twice.
   if (isClientObject()) {
      advanceThreads(dt);
      updateFade(dt);
   }
}

//------------------------------------------------------------------------------------------
// Fade

void ShapeBase::startFade(F32 time, F32 delay, bool fadeOut)
{
   // Starts over from full or zero opacity, whatever an earlier fade had reached. Negative,
   // infinite and NaN times count as 0.
   mFading = true;
   mFadeOut = fadeOut;
   mFadeTime = (std::isfinite(time) && time > 0.0f) ? time : 0.0f;
   mFadeDelay = (std::isfinite(delay) && delay > 0.0f) ? delay : 0.0f;
   mFadeElapsed = 0.0f;
   mFadeVal = fadeOut ? 1.0f : 0.0f;
   setMaskBits(FadeMask);
   // With neither time nor delay the end value is set at once; otherwise the start value would
   // stay until the next update.
   if (mFadeTime == 0.0f && mFadeDelay == 0.0f)
      updateFade(0.0f);
}

// Times are in seconds. For a fade-out with delay 1 and time 2, an elapsed 1.5 gives t = 0.5, p =
// 0.25 and mFadeVal = 0.75. No mask is raised here, since the client advances its own copy.
void ShapeBase::updateFade(F32 dt)
{
   if (!mFading)
      return;
   if (std::isfinite(dt) && dt > 0.0f)
      mFadeElapsed += dt;
   if (mFadeElapsed < mFadeDelay)
      return;
   const F32 t = mFadeElapsed - mFadeDelay;
   // Tested before the division below, so a fade time of 0 ends here and cannot divide by zero.
   if (t >= mFadeTime) {
      mFading = false;
      mFadeVal = mFadeOut ? 0.0f : 1.0f;
      return;
   }
   const F32 p = t / mFadeTime;
   mFadeVal = mFadeOut ? 1.0f - p : p;
}

//------------------------------------------------------------------------------------------
// Skin and shadow

void ShapeBase::setSkinName(const char* name)
{
   StringTableEntry skin = StringTable->insert(name ? name : "", true);
   // Equal names share one string table entry, so comparing pointers is enough. Null was turned
   // into the empty name above.
   if (skin == mSkinName)
      return;
   mSkinName = skin;
   // Without an instance the name is just stored; setShape applies it when a shape arrives.
   if (mShapeInstance)
      mShapeInstance->reSkin(mSkinName);
   setMaskBits(SkinMask);
}

void ShapeBase::setShadowEnabled(bool enabled)
{
   Parent::setShadowEnabled(enabled);
   // The type mask carries the setting as a bit. If it changes while the object is in a container,
   // checkBins lets the container take note.
   const U32 type = enabled ? (getType() | ShadowCasterObjectType) : (getType() & ~ShadowCasterObjectType);
   if (type != getType()) {
      setTypeMask(type);
      if (getContainer())
         getContainer()->checkBins(this);
   }
}

//------------------------------------------------------------------------------------------
// Mounted images

NetStringHandle ShapeBase::mountImage(ShapeBaseImageData* image, U32 slot, bool loaded,
                                      NetStringHandle skinTag)
{
   // The skin reference the slot held before is not released here but handed back as the result;
   // the caller must pass it to releaseHandle. Mounting null empties the slot.
   if (slot >= MaxMountedImages)
      return NetStringHandle();
   MountedImage& mi = mMountedImages[slot];
   NetStringHandle replaced = mi.skinNameHandle;
   mi.skinNameHandle = NetStringHandle();
   ShapeBaseImageData* old = mi.dataBlock;
   mi.dataBlock = image;
   mi.loaded = image && loaded;
   mi.shapeInstance.reset();
   if (image) {
      if (image->getShape())
         mi.shapeInstance = std::make_unique<TSShapeInstance>(image->getShape());
      if (!skinTag.isNull()) {
         // The slot takes a reference of its own, so the caller still owns the one in skinTag and
         // still has to release it.
         NetStringTable::incStringRef(skinTag.getIndex());
         mi.skinNameHandle = skinTag;
         if (mi.shapeInstance)
            mi.shapeInstance->reSkin(skinTag.getString());
      }
      deleteNotify(image);
   }
   // The delete notice for the old image may go only when nothing else here needs it. With one
   // image in slots 0 and 1, emptying slot 0 keeps the notice for slot 1; an image that is also
   // the object's own datablock keeps it too.
   if (old && old != image && static_cast<GameBaseData*>(old) != mDataBlock) {
      bool stillMounted = false;
      for (U32 i = 0; i < MaxMountedImages; i++)
         stillMounted |= mMountedImages[i].dataBlock == old;
      if (!stillMounted)
         clearNotify(old);
   }
   setMaskBits(ImageMask);
   return replaced;
}

bool ShapeBase::unmountImage(U32 slot)
{
   if (slot >= MaxMountedImages || !mMountedImages[slot].dataBlock)
      return false;
   // Mounting null returns the skin reference the slot held; nobody else takes it over, so it is
   // released here.
   NetStringHandle skin = mountImage(nullptr, slot, false);
   NetStringTable::releaseHandle(skin);
   return true;
}

ShapeBaseImageData* ShapeBase::getMountedImage(U32 slot) const
{
   return slot < MaxMountedImages ? mMountedImages[slot].dataBlock : nullptr;
}

bool ShapeBase::getImageTransform(U32 slot, MatrixF* mat) const
{
   const ShapeBaseImageData* image = getMountedImage(slot);
   if (!image || !mat)
      return false;
   // The image's offset applies within the mount point, and the result within the object's scaled
   // transform. Without a shape instance the mount point is the object's origin.
   MatrixF mount(true);
   if (mShapeInstance)
      mount = mShapeInstance->getMountTransform((U32)image->mountPoint);
   MatrixF offset(true);
   offset.setPosition(image->offset);
   mount.mul(offset);
   MatrixF scaled = getTransform();
   scaled.scale(getScale());
   mat->mul(scaled, mount);
   return true;
}

//------------------------------------------------------------------------------------------
// Ray cast and drawing

bool ShapeBase::castRay(const Point3F& start, const Point3F& end, RayInfo* info)
{
   if (!mShapeInstance || mShape->getLOSDetailCount() == 0)
      return false;
   // The pose is brought up to date first, so the ray meets the shape as its threads stand now and
   // not as it was last drawn.
   mShapeInstance->animate();
   RayInfo ri;
   if (!mShapeInstance->castRayLOS(start, end, &ri))
      return false;
   // info may be null when the caller wants just a yes or no, and a miss leaves it untouched. The
   // owner is filled in here because the cast runs on the shape instance.
   if (info) {
      *info = ri;
      info->object = this;
   }
   return true;
}

bool ShapeBase::prepRenderImage(SceneState* state, U32)
{
   // A fully faded shape adds nothing to the frame. Below 1 it is sorted as translucent: 0.99 is
   // blended, 1 is not.
   if (!mShapeInstance || !getShowMesh() || mFadeVal <= 0.0f)
      return false;
   SceneRenderImage* image = hwNew SceneRenderImage;
   image->obj = this;
   image->isTranslucent = mFadeVal < 1.0f;
   image->sortType = image->isTranslucent ? SceneRenderImage::Translucent : SceneRenderImage::Normal;
   state->insertRenderImage(image);
   return true;
}

void ShapeBase::renderObject(SceneState* state, SceneRenderImage* image)
{
   // Without active GL both passes still run, but this function touches no GL state.
   if (!GFX::isActive()) {
      drawShapePass(state, image);
      drawShapeFinal(state, image);
      return;
   }
   GLfloat ambient[4];
   glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient);
   SceneRender::enableSunLight();
   if (smLightingHook)
      smLightingHook(this, state);
   if (image->isTranslucent) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
   }
   // The alpha is static, shared by all shape instances, so it covers the mounted images as well
   // and has to go back to 1 after the passes.
   TSShapeInstance::setRenderAlpha(mFadeVal < 1.0f ? mFadeVal : 1.0f);
   // Coarser details as the shape shrinks with distance.
   if (mShapeInstance && state) {
      // The largest axis decides: a scale of (1, -3, 2) gives 3, so a radius of 2 counts as 6.
      // fabs keeps a mirrored axis from being taken as small.
      const F32 scale =
         std::max(std::fabs(mObjScale.x), std::max(std::fabs(mObjScale.y), std::fabs(mObjScale.z)));
      mShapeInstance->selectDetail(SceneRender::getPixelSize(*state, getWorldBox().getCenter(),
                                                             mShapeInstance->getShape()->radius * scale));
   }
   glMatrixMode(GL_MODELVIEW);
   glPushMatrix();
   // Transform first, then scale: GL applies the later call to the vertices first, so the shape is
   // scaled about its own origin before it is placed.
   SceneRender::multMatrix(getRenderTransform());
   glScalef(mObjScale.x, mObjScale.y, mObjScale.z);
   drawShapePass(state, image);
   drawShapeFinal(state, image);
   glPopMatrix();
   TSShapeInstance::setRenderAlpha(1.0f);
   // The shape passes may have changed the ambient (highlights); the next object starts clean.
   glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
   SceneRender::disableLighting();
}

void ShapeBase::drawShapePass(SceneState*, SceneRenderImage*)
{
   if (mShapeInstance)
      mShapeInstance->render();
   // Push and pop stand under the same test, which must stay identical in both places or the
   // matrix stack goes out of balance.
   const bool drawing = GFX::isActive();
   for (U32 slot = 0; slot < MaxMountedImages; slot++) {
      MountedImage& mi = mMountedImages[slot];
      if (!mi.shapeInstance)
         continue;
      if (drawing && mShapeInstance) {
         glPushMatrix();
         SceneRender::multMatrix(mShapeInstance->getMountTransform(slot));
      }
      mi.shapeInstance->render();
      if (drawing && mShapeInstance)
         glPopMatrix();
   }
}

// Empty at this level. renderObject calls it after drawShapePass, while the object's matrix and
// render alpha are still set.
void ShapeBase::drawShapeFinal(SceneState*, SceneRenderImage*) {}

//------------------------------------------------------------------------------------------
// Saved games

bool ShapeBase::SaveToFile(SaveStream& stream)
{
   // Client objects write nothing and LoadFromFile reads nothing for them, so the stream stays in
   // step.
   if (isClientObject())
      return true;
   bool ok = true;
   for (const Thread& st : mScriptThread) {
      // The flag tells the loader whether the five play-state values follow. Once ok is false, the
      // remaining writes are skipped.
      ok = ok && stream.writeBool(st.thread != nullptr);
      if (ok && st.thread) {
         const TSThread::PlayState& ps = st.thread->getPlayState();
         ok = stream.writeInt(ps.sequence) && stream.writeFloat(ps.position) && stream.writeInt(ps.keyA) &&
              stream.writeInt(ps.keyB) && stream.writeFloat(ps.timeScale);
      }
      ok = ok && stream.writeInt(st.state) && stream.writeInt(st.sequence) && stream.writeInt(st.sound) &&
           stream.writeBool(st.atEnd) && stream.writeBool(st.forward);
   }
   return ok && stream.isOK();
}

bool ShapeBase::LoadFromFile(SaveStream& stream)
{
   if (isClientObject())
      return true;
   const S32 count = mShape ? (S32)mShape->getSequenceCount() : 0;
   // A sequence the shape does not have (its file changed since the save) leaves that thread
   // stopped, without a sequence; the rest of the record still loads.
   const auto known = [count](S32 sequence) { return sequence >= -1 && sequence < count; };
   // The number of slots is not in the stream, so changing MaxScriptThreads changes the layout of
   // saved games.
   for (U32 i = 0; i < MaxScriptThreads; i++) {
      Thread& st = mScriptThread[i];
      bool hasThread = false;
      if (!stream.readBool(hasThread))
         return false;
      bool lost = false;
      if (hasThread) {
         TSThread::PlayState ps;
         if (!stream.readInt(ps.sequence) || !stream.readFloat(ps.position) || !stream.readInt(ps.keyA) ||
             !stream.readInt(ps.keyB) || !stream.readFloat(ps.timeScale))
            return false;
         if (!mShapeInstance)
            return false;
         // With 4 sequences, -1 to 3 are known and 4 marks the thread lost. The test comes after
         // the reads, so the stream is at the right place either way.
         if (!known(ps.sequence))
            lost = true;
         else if (!mShapeInstance->setPlayState(threadInstance(st), ps))
            return false;
      }
      S32 state = 0, sequence = -1, sound = 0;
      bool atEnd = false, forward = true;
      if (!stream.readInt(state) || !stream.readInt(sequence) || !stream.readInt(sound) ||
          !stream.readBool(atEnd) || !stream.readBool(forward))
         return false;
      // Unlike a missing sequence, a state outside the enum cannot come from a changed shape, so
      // the whole load fails.
      if (state < Thread::Play || state > Thread::Pause)
         return false;
      lost = lost || !known(sequence);
      st.state = lost ? S32(Thread::Stop) : state;
      st.sequence = lost ? -1 : sequence;
      // A sound handle means nothing in another run of the program.
      st.sound = 0;
      st.atEnd = atEnd;
      st.forward = forward;
      // Clients learn the restored thread through the next update.
      setMaskBits(ThreadMaskN << i);
   }
   return stream.isOK();
}

//------------------------------------------------------------------------------------------
// Camera interface

void ShapeBase::getCameraTransform(F32* pos, MatrixF* mat)
{
   // Either pointer may be null. *pos is an output here: it is set to 0 and not read.
   if (pos)
      *pos = 0.0f;
   if (mat)
      *mat = getRenderTransform();
}

// Without a ShapeBaseData the answer is 90, which lies inside the 5 to 120 range the two functions
// below then use.
F32 ShapeBase::getDefaultCameraFov() const
{
   const ShapeBaseData* data = getShapeData();
   return data ? data->cameraDefaultFov : 90.0f;
}

bool ShapeBase::isValidCameraFov(F32 fov) const
{
   const ShapeBaseData* data = getShapeData();
   const F32 lo = data ? data->cameraMinFov : 5.0f;
   const F32 hi = data ? data->cameraMaxFov : 120.0f;
   // Both limits are included. NaN fails the comparisons and is refused.
   return fov >= lo && fov <= hi;
}

void ShapeBase::setCameraFov(F32 fov)
{
   const ShapeBaseData* data = getShapeData();
   const F32 lo = data ? data->cameraMinFov : 5.0f;
   const F32 hi = data ? data->cameraMaxFov : 120.0f;
   // Out-of-range values are clamped, so without a datablock 200 becomes 120; NaN and infinity
   // leave the present value alone.
   if (std::isfinite(fov))
      mCameraFov = mClamp(fov, lo, hi);
}

//------------------------------------------------------------------------------------------
// Network

U32 ShapeBase::packUpdate(NetConnection* conn, U32 mask, BitStream* stream)
{
   // Each section opens with a flag bit, and unpackUpdate reads the sections in the same order, so
   // a change here needs its twin there. The parent's retained bits are returned as they are.
   const U32 retained = Parent::packUpdate(conn, mask, stream);
   for (U32 i = 0; i < MaxScriptThreads; i++) {
      if (!stream->writeFlag(mask & (ThreadMaskN << i)))
         continue;
      const Thread& st = mScriptThread[i];
      stream->write(st.sequence);
      // Two bits hold 0 to 3; a state above that would need a wider field here and in
      // unpackUpdate.
      stream->writeInt(st.state, 2);
      stream->writeFlag(st.forward);
      stream->writeFlag(st.atEnd);
      // A slot without a TSThread sends scale 1 and position 0.
      stream->write(st.thread ? st.thread->getTimeScale() : 1.0f);
      stream->write(st.thread ? st.thread->getPos() : 0.0f);
   }
   if (stream->writeFlag(mask & SkinMask))
      stream->writeString(getSkinName());
   if (stream->writeFlag(mask & ImageMask)) {
      // One mask bit covers all the slots, so a change to one image sends every slot, an empty one
      // as a single cleared flag.
      for (const MountedImage& mi : mMountedImages) {
         if (!stream->writeFlag(mi.dataBlock != nullptr))
            continue;
         // Sent as an offset from the first datablock id, so that id travels as 0 and the third as
         // 2; the reader adds the base back.
         stream->writeInt(S32(mi.dataBlock->getId() - Sim::DataBlockObjectIdFirst),
                          Sim::DataBlockObjectIdBitSize);
         stream->writeFlag(mi.loaded);
         // The skin travels as text, and the client makes its own handle from it; empty text means
         // no skin.
         stream->writeString(mi.skinNameHandle.getString());
      }
   }
   if (stream->writeFlag(mask & FadeMask)) {
      // With the elapsed time included, a client that first sees the object in mid-fade picks it
      // up at the same point.
      stream->writeFlag(mFading);
      stream->writeFlag(mFadeOut);
      stream->write(mFadeVal);
      stream->write(mFadeTime);
      stream->write(mFadeDelay);
      stream->write(mFadeElapsed);
   }
   return retained;
}

void ShapeBase::unpackUpdate(NetConnection* conn, BitStream* stream)
{
   Parent::unpackUpdate(conn, stream);
   for (U32 i = 0; i < MaxScriptThreads; i++) {
      if (!stream->readFlag())
         continue;
      Thread& st = mScriptThread[i];
      S32 sequence = -1;
      stream->read(&sequence);
      const S32 state = stream->readInt(2);
      st.forward = stream->readFlag();
      st.atEnd = stream->readFlag();
      F32 timeScale = 1.0f, pos = 0.0f;
      stream->read(&timeScale);
      stream->read(&pos);
      // The client's shape may lack the sequence. All the values are read before this test, so the
      // stream stays in step even when the thread ends up stopped.
      const bool known = mShape && sequence >= 0 && sequence < (S32)mShape->getSequenceCount();
      st.sequence = known ? sequence : -1;
      // Two bits can carry a number above Pause, which is turned into Stop.
      st.state = (known && state <= Thread::Pause) ? state : Thread::Stop;
      if (TSThread* t = threadInstance(st)) {
         mShapeInstance->setSequence(t, st.sequence, pos);
         mShapeInstance->setTimeScale(t, timeScale);
      }
   }
   if (stream->readFlag()) {
      char buf[256];
      stream->readString(buf);
      setSkinName(buf);
   }
   if (stream->readFlag()) {
      for (U32 i = 0; i < MaxMountedImages; i++) {
         if (!stream->readFlag()) {
            if (mMountedImages[i].dataBlock)
               unmountImage(i);
            continue;
         }
         const SimObjectId id =
            SimObjectId(stream->readInt(Sim::DataBlockObjectIdBitSize)) + Sim::DataBlockObjectIdFirst;
         const bool loaded = stream->readFlag();
         char skin[256];
         stream->readString(skin);
         ShapeBaseImageData* image = dynamic_cast<ShapeBaseImageData*>(Sim::findObject(id));
         // The id may name nothing or another kind of object. The slot is then emptied rather than
         // left with its old image; its data has been read in full, so the loop can go on with the
         // next slot.
         if (!image) {
            Con::errorf("%s: update names image datablock %u, which is not a ShapeBaseImageData.",
                        getClassName(), id);
            unmountImage(i);
            continue;
         }
         NetStringHandle tag;
         // addHandle gives tag one reference and mountImage adds the slot's own; after the release
         // below, the slot's is the one left.
         if (skin[0])
            NetStringTable::addHandle(tag, skin);
         NetStringHandle replaced = mountImage(image, i, loaded, tag);
         NetStringTable::releaseHandle(replaced);
         NetStringTable::releaseHandle(tag); // the slot holds its own reference
      }
   }
   if (stream->readFlag()) {
      // The ghost carries the fade on from these values in advanceTime.
      mFading = stream->readFlag();
      mFadeOut = stream->readFlag();
      stream->read(&mFadeVal);
      stream->read(&mFadeTime);
      stream->read(&mFadeDelay);
      stream->read(&mFadeElapsed);
   }
}

//------------------------------------------------------------------------------------------
// Console

namespace {

// Reports a bad slot to the console and leaves *slot unset, so callers must not read it after
// false.
bool slotArg(const char* text, U32 count, U32* slot)
{
   const S32 s = dAtoi(text);
   if (s < 0 || s >= (S32)count) {
      Con::errorf("Slot %s is out of range (0 to %u)", text, count - 1);
      return false;
   }
   *slot = (U32)s;
   return true;
}

} // namespace

ConsoleMethod(ShapeBase, playThread, bool, 3, 4,
              "(slot, [sequenceName]) Plays a sequence, or resumes the thread.")
{
   U32 slot;
   if (!slotArg(argv[2], ShapeBase::MaxScriptThreads, &slot))
      return false;
   // argc counts the method and the object: 3 is the slot alone, which resumes, and 4 adds a name,
   // which starts that sequence over.
   if (argc == 3)
      return object->playThread(slot);
   if (!object->playThread(slot, argv[3])) {
      Con::errorf("%s::playThread: the shape has no sequence \"%s\"", object->getClassName(), argv[3]);
      return false;
   }
   return true;
}

ConsoleMethod(ShapeBase, stopThread, bool, 3, 3, "(slot) Stops the thread and rewinds it.")
{
   U32 slot;
   // The && lets slot be read once slotArg has set it; the methods below depend on the same order.
   return slotArg(argv[2], ShapeBase::MaxScriptThreads, &slot) && object->stopThread(slot);
}

ConsoleMethod(ShapeBase, pauseThread, bool, 3, 3, "(slot) Holds the thread where it is.")
{
   U32 slot;
   return slotArg(argv[2], ShapeBase::MaxScriptThreads, &slot) && object->pauseThread(slot);
}

ConsoleMethod(ShapeBase, setThreadDir, bool, 4, 4, "(slot, forward) Plays the thread forward or backward.")
{
   U32 slot;
   return slotArg(argv[2], ShapeBase::MaxScriptThreads, &slot) && object->setThreadDir(slot, dAtob(argv[3]));
}

ConsoleMethod(ShapeBase, setThreadTimeScale, bool, 4, 4,
              "(slot, scale) Speeds the thread up or slows it down.")
{
   U32 slot;
   return slotArg(argv[2], ShapeBase::MaxScriptThreads, &slot) &&
          object->setThreadTimeScale(slot, dAtof(argv[3]));
}

ConsoleMethod(ShapeBase, getThreadTimeScale, F32, 3, 3, "(slot) The thread's time scale; 0 without one.")
{
   U32 slot;
   return slotArg(argv[2], ShapeBase::MaxScriptThreads, &slot) ? object->getThreadTimeScale(slot) : 0.0f;
}

ConsoleMethod(ShapeBase, setThreadPosition, bool, 4, 4, "(slot, pos) Moves the thread to pos (0 to 1).")
{
   U32 slot;
   return slotArg(argv[2], ShapeBase::MaxScriptThreads, &slot) &&
          object->setThreadPosition(slot, dAtof(argv[3]));
}

ConsoleMethod(ShapeBase, getThreadPosition, F32, 3, 3, "(slot) Where the thread is in its sequence (0 to 1).")
{
   U32 slot;
   return slotArg(argv[2], ShapeBase::MaxScriptThreads, &slot) ? object->getThreadPosition(slot) : 0.0f;
}

ConsoleMethod(ShapeBase, startFade, void, 5, 5, "(time, delay, fadeOut) Fades the shape out or in.")
{
   // Time and delay are in seconds, the unit of the steps that updateFade adds up.
   object->startFade(dAtof(argv[2]), dAtof(argv[3]), dAtob(argv[4]));
}

ConsoleMethod(ShapeBase, getFadeVal, F32, 2, 2, "() 1 when opaque, 0 when faded out.")
{
   return object->getFadeVal();
}

ConsoleMethod(ShapeBase, setSkinName, void, 3, 3, "(name) Replaces the \"base.\" of the shape's materials.")
{
   object->setSkinName(argv[2]);
}

ConsoleMethod(ShapeBase, getSkinName, const char*, 2, 2, "() The skin's name.")
{
   return object->getSkinName();
}

ConsoleMethod(ShapeBase, setShadowEnabled, void, 3, 3, "(on) Whether the shape casts a shadow.")
{
   object->setShadowEnabled(dAtob(argv[2]));
}

ConsoleMethod(ShapeBase, getShadowEnabled, bool, 2, 2, "() Whether the shape casts a shadow.")
{
   return object->getShadowEnabled();
}

ConsoleMethod(ShapeBase, mountImage, bool, 4, 6,
              "(image, slot, [loaded], [skinTag]) Mounts an image datablock.")
{
   ShapeBaseImageData* image = dynamic_cast<ShapeBaseImageData*>(Sim::findObject(argv[2]));
   if (!image) {
      Con::errorf("%s::mountImage: \"%s\" is not a ShapeBaseImageData", object->getClassName(), argv[2]);
      return false;
   }
   U32 slot;
   if (!slotArg(argv[3], ShapeBase::MaxMountedImages, &slot))
      return false;
   // Left out, loaded counts as true.
   const bool loaded = argc < 5 || dAtob(argv[4]);
   NetStringHandle tag;
   // An empty tag text mounts the image without a skin handle.
   if (argc == 6 && argv[5][0])
      NetStringTable::addHandle(tag, argv[5]);
   NetStringHandle replaced = object->mountImage(image, slot, loaded, tag);
   // Two references to settle: the replaced skin's, handed over by mountImage, and the tag's own,
   // since the slot took another.
   NetStringTable::releaseHandle(replaced);
   NetStringTable::releaseHandle(tag);
   return true;
}

ConsoleMethod(ShapeBase, unmountImage, bool, 3, 3, "(slot) Takes the image off.")
{
   U32 slot;
   return slotArg(argv[2], ShapeBase::MaxMountedImages, &slot) && object->unmountImage(slot);
}

ConsoleMethod(ShapeBase, getMountedImage, S32, 3, 3, "(slot) The image datablock's id, 0 when none.")
{
   U32 slot;
   // A slot out of range gives 0 as well, after slotArg has reported it.
   if (!slotArg(argv[2], ShapeBase::MaxMountedImages, &slot))
      return 0;
   ShapeBaseImageData* image = object->getMountedImage(slot);
   return image ? (S32)image->getId() : 0;
}
