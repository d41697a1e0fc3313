/*
 * Runs a timed bundle of effects, each placed at a named constraint. When a server effectron takes
 * its datablock, the distinct constraint names of the wrappers become its constraint list, which
 * addConstraint binds to objects. packUpdate sends clock, offset and constraints, and unpackUpdate
 * restores them on the ghost. There onAdd creates the particle emitters, and advanceTime moves the
 * clock and places them again. getWrapperState derives an effect's state from the clock and
 * constraints on each call, so no start or stop events are kept. The server deletes the effectron
 * once its duration is over.
 */
#include "engine/fx/afxEffectron.h"

#include <algorithm>

#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/console/consoleTypes.h"
#include "engine/core/bitStream.h"
#include "engine/core/stringFunctions.h"
#include "engine/fx/particleEmitter.h"
#include "engine/game/gameHooks.h"
#include "engine/game/processList.h"
#include "engine/net/gameConnection.h"
#include "engine/net/netConnection.h"
#include "engine/sim/simBase.h"

IMPLEMENT_CO_DATABLOCK(afxEffectronData);
IMPLEMENT_CO_NETOBJECT(afxEffectron);

namespace {

constexpr S32 kGhostIndexBits = 13;
constexpr S32 kConstraintCountBits = 7; // up to MaxEffects
constexpr S32 kKindBits = 2;

// How a binding is sent, in 2 bits: WireObject is followed by a ghost index, WirePoint by three
// floats, WireUnbound by nothing.
enum ConstraintWireState : S32
{
   WireUnbound = 0,
   WireObject,
   WirePoint,
};

// Server effectrons alive now, for findRunning.
Vector<afxEffectron*>& runningEffectrons()
{
   static Vector<afxEffectron*> running;
   return running;
}

bool sameName(StringTableEntry a, StringTableEntry b)
{
   // Null matches nothing, not even another null, so a wrapper without a constraint name finds no
   // constraint and stays inactive.
   return a && b && !dStricmp(a, b);
}

void writePoint(BitStream* stream, const Point3F& p)
{
   stream->write(p.x);
   stream->write(p.y);
   stream->write(p.z);
}

void readPoint(BitStream* stream, Point3F& p)
{
   stream->read(&p.x);
   stream->read(&p.y);
   stream->read(&p.z);
}

} // namespace

//------------------------------------------------------------------------------------------
// afxEffectronData

void afxEffectronData::initPersistFields()
{
   Parent::initPersistFields();
   addField("duration", TypeF32, Offset(duration, afxEffectronData));
   // Both fields append through addEffectField, which gets no index: the effect assigned first
   // becomes wrapper 0, even if script wrote it to effects[5].
   addProtectedField("addEffect", TypeString, Offset(mScratch, afxEffectronData), &addEffectField);
   addProtectedField("effects", TypeEffectWrapperDataPtr, Offset(mEffectsArray, afxEffectronData),
                     &addEffectField, nullptr, MaxEffects);
}

bool afxEffectronData::addEffectField(ConsoleObject* obj, const char* data)
{
   afxEffectronData* self = static_cast<afxEffectronData*>(obj);
   if (!data || !*data)
      return false;
   EffectWrapperData* wrapper = Sim::findDataBlock<EffectWrapperData>(data);
   if (!wrapper)
      Con::errorf("afxEffectronData(%s): \"%s\" is not an EffectWrapperData",
                  self->getName() ? self->getName() : "", data);
   else if (self->mWrappers.size() >= MaxEffects)
      Con::errorf("afxEffectronData(%s): more than %u effects", self->getName() ? self->getName() : "",
                  U32(MaxEffects));
   else
      self->mWrappers.push_back(wrapper);
   // False keeps the console from storing the value in the field itself; a valid wrapper is
   // already in mWrappers.
   return false;
}

void afxEffectronData::gatherConstraintDefs(Vector<EffectConstraintDef>& defs) const
{
   for (const EffectWrapperData* w : mWrappers) {
      if (!w->constraint || !*w->constraint)
         continue;
      // The first wrapper to use a name fixes its kind: "target" as object followed by "Target" as
      // point gives one entry, of kind object.
      const bool known = std::any_of(defs.begin(), defs.end(), [&](const EffectConstraintDef& d) {
         return sameName(d.name, w->constraint);
      });
      if (!known) {
         EffectConstraintDef def;
         def.name = w->constraint;
         def.kind = w->getConstraintKind();
         defs.push_back(def);
      }
   }
}

void afxEffectronData::packData(BitStream* stream)
{
   Parent::packData(stream);
   stream->write(duration);
   stream->writeInt(S32(mWrappers.size()), kConstraintCountBits);
   for (const EffectWrapperData* w : mWrappers)
      stream->write(U32(w->getId()));
}

void afxEffectronData::unpackData(BitStream* stream)
{
   Parent::unpackData(stream);
   stream->read(&duration);
   mWrappers.clear();
   const S32 count = stream->readInt(kConstraintCountBits);
   for (S32 i = 0; i < count; i++) {
      U32 id = 0;
      stream->read(&id);
      // The id is consumed either way, which keeps the stream in step; an unknown one adds no
      // wrapper.
      if (EffectWrapperData* w = Sim::findObject<EffectWrapperData>(id))
         mWrappers.push_back(w);
   }
}

//------------------------------------------------------------------------------------------
// afxEffectron: life cycle

afxEffectron::afxEffectron()
{
   mNetFlags |= Ghostable | ScopeAlways;
}

afxEffectron::~afxEffectron()
{
   clearEmitters();
}

// The datablock is set before registration, so it is in place when onAdd runs. Callers should hold
// the result weakly, because processTick deletes the object when its duration is over.
afxEffectron* afxEffectron::startFromDatablock(afxEffectronData* data)
{
   if (!data)
      return nullptr;
   afxEffectron* fx = new afxEffectron;
   fx->setDataBlock(data);
   if (!fx->registerObject()) {
      delete fx;
      return nullptr;
   }
   return fx;
}

// Null data accepts any datablock, while null bound matches nothing. Ghosts are not in the list
// searched here. A point constraint matches too, since it keeps its object beside the stored
// point.
afxEffectron* afxEffectron::findRunning(const afxEffectronData* data, const SceneObject* bound)
{
   for (afxEffectron* fx : runningEffectrons()) {
      if (fx->isDeleted() || (data && fx->getEffectronData() != data))
         continue;
      for (const Constraint& c : fx->mConstraints)
         if (bound && c.object.getObject() == bound)
            return fx;
   }
   return nullptr;
}

// On the server this rebuilds the constraint list with every entry unbound, so addConstraint must
// come after the datablock is set. A ghost skips this because unpackUpdate fills its list.
bool afxEffectron::onNewDataBlock(GameBaseData* dptr)
{
   afxEffectronData* data = dynamic_cast<afxEffectronData*>(dptr);
   if (!data) {
      Con::errorf("afxEffectron: datablock %s is not an afxEffectronData",
                  dptr && dptr->getName() ? dptr->getName() : "");
      return false;
   }
   if (!Parent::onNewDataBlock(dptr))
      return false;
   if (isServerObject()) {
      Vector<EffectConstraintDef> defs;
      data->gatherConstraintDefs(defs);
      mConstraints.clear();
      for (const EffectConstraintDef& def : defs) {
         Constraint c;
         c.name = def.name;
         c.kind = def.kind;
         mConstraints.push_back(c);
      }
      setMaskBits(ConstraintMask);
   }
   return true;
}

bool afxEffectron::onAdd()
{
   if (!Parent::onAdd())
      return false;
   // Emitters exist on ghosts only. The server object joins the list behind findRunning, and
   // onRemove must take it out again before the pointer dies.
   if (isServerObject())
      runningEffectrons().push_back(this);
   else
      makeEmitters();
   return true;
}

void afxEffectron::onRemove()
{
   Vector<afxEffectron*>& running = runningEffectrons();
   for (U32 i = 0; i < running.size(); i++)
      if (running[i] == this) {
         running.erase(i);
         break;
      }
   clearEmitters();
   Parent::onRemove();
}

void afxEffectron::processTick(const Move* move)
{
   Parent::processTick(move);
   // A ghost's clock runs in advanceTime instead. On the server a pause stops the clock and so
   // postpones the end.
   if (isGhost() || Game::isPaused())
      return;
   mElapsed += ProcessList::TickSeconds;
   const afxEffectronData* data = getEffectronData();
   // A negative duration runs until something else deletes the effectron; a duration of 0 ends it
   // on its first unpaused tick. Nothing may use the object after deleteObject.
   if (data && data->duration >= 0.0f && mElapsed >= data->duration)
      deleteObject();
}

void afxEffectron::advanceTime(F32 dt)
{
   Parent::advanceTime(dt);
   mElapsed += dt;
   updateEmitters();
}

//------------------------------------------------------------------------------------------
// Offset and constraints

void afxEffectron::setPosOffset(const Point3F& offset)
{
   mPosOffset = offset;
   setMaskBits(OffsetMask);
}

// Names in the list are unique ignoring case, so the first match is the only one; an unknown or
// null name changes nothing. A null object unbinds. The position is stored now because a point
// constraint stays there when the object moves.
void afxEffectron::addConstraint(SceneObject* object, const char* name)
{
   for (Constraint& c : mConstraints) {
      if (!name || dStricmp(c.name, name))
         continue;
      c.object = object;
      c.bound = object != nullptr;
      if (object)
         c.point = object->getPosition();
      setMaskBits(ConstraintMask);
      return;
   }
}

const afxEffectron::Constraint* afxEffectron::findConstraint(StringTableEntry name) const
{
   for (const Constraint& c : mConstraints)
      if (sameName(c.name, name))
         return &c;
   return nullptr;
}

bool afxEffectron::constraintPosition(const Constraint& c, Point3F& out) const
{
   switch (c.kind) {
   case EffectWrapperData::CameraConstraint: {
      // The camera is looked up through the ghost's connection and not through a binding; without
      // one the effect stays inactive.
      const GameConnection* conn = dynamic_cast<GameConnection*>(getGhostOwner());
      const GameBase* camera = conn ? dynamic_cast<const GameBase*>(conn->getCameraObject()) : nullptr;
      if (!camera)
         return false;
      out = camera->getPosition();
      return true;
   }
   // The stored point needs no live object. It is copied to out even while unbound, so callers
   // must go by the result.
   case EffectWrapperData::PointConstraint: out = c.point; return c.bound;
   default:
      if (const SceneObject* o = c.object.getObject()) {
         out = o->getPosition();
         return true;
      }
      return false;
   }
}

//------------------------------------------------------------------------------------------
// What the wrappers play

U32 afxEffectron::getWrapperCount() const
{
   const afxEffectronData* data = getEffectronData();
   return data ? data->getWrappers().size() : 0;
}

afxEffectron::WrapperState afxEffectron::getWrapperState(U32 i) const
{
   WrapperState state;
   const afxEffectronData* data = getEffectronData();
   if (!data || i >= data->getWrappers().size())
      return state;
   const EffectWrapperData* w = data->getWrappers()[i];
   const Constraint* c = findConstraint(w->constraint);
   Point3F base;
   if (!c || !constraintPosition(*c, base))
      return state;
   const F32 t = mElapsed - w->delay;
   F32 life = w->lifetime;
   // A negative lifetime ends with the effectron, counted from the wrapper's own start: duration 5
   // and delay 1 give life 4. If the duration is negative too, life stays negative and means no
   // end.
   if (life < 0.0f && data->duration >= 0.0f)
      life = data->duration - w->delay;
   if (t < 0.0f || (life >= 0.0f && t >= life))
      return state;
   state.active = true;
   state.position = base + mPosOffset + w->posOffset;
   F32 height = 0.0f;
   const EffectWrapperData::TerrainHeightHook hook = EffectWrapperData::getTerrainHeightHook();
   // The terrain height replaces z, so the z of both offsets is lost wherever the hook answers; x
   // and y must be summed first.
   if (w->updateTerrain && hook && hook(state.position.x, state.position.y, &height))
      state.position.z = height;
   F32 fade = w->fadeInTime > 0.0f ? std::min(1.0f, t / w->fadeInTime) : 1.0f;
   // The weaker fade wins. With life 4, fadeInTime 2 and fadeOutTime 1, t = 1 gives 0.5 from the
   // fade-in and t = 3.5 gives 0.5 from the fade-out.
   if (life >= 0.0f && w->fadeOutTime > 0.0f)
      fade = std::min(fade, (life - t) / w->fadeOutTime);
   state.fade = std::clamp(fade, 0.0f, 1.0f);
   return state;
}

ParticleEmitter* afxEffectron::getEmitter(U32 i) const
{
   return i < mEmitters.size() ? mEmitters[i].getObject() : nullptr;
}

void afxEffectron::makeEmitters()
{
   clearEmitters();
   const afxEffectronData* data = getEffectronData();
   if (!data)
      return;
   for (const EffectWrapperData* w : data->getWrappers()) {
      // Stays null for a wrapper that is not a particle emitter but is pushed all the same, so
      // that mEmitters[i] belongs to wrapper i.
      SimObjectPtr<ParticleEmitter> held;
      if (ParticleEmitterData* emitterData = dynamic_cast<ParticleEmitterData*>(w->effect)) {
         ParticleEmitter* emitter = new ParticleEmitter;
         emitter->setDataBlock(emitterData);
         if (emitter->registerObject())
            held = emitter;
         else
            delete emitter;
      }
      mEmitters.push_back(held);
   }
   updateEmitters();
}

void afxEffectron::updateEmitters()
{
   for (U32 i = 0; i < mEmitters.size(); i++) {
      ParticleEmitter* emitter = mEmitters[i].getObject();
      if (!emitter)
         continue;
      const WrapperState state = getWrapperState(i);
      emitter->setEmitting(state.active);
      // An inactive state carries no usable position, so the emitter keeps its last point.
      if (state.active)
         emitter->setEmitPoint(state.position);
   }
}

void afxEffectron::clearEmitters()
{
   for (SimObjectPtr<ParticleEmitter>& held : mEmitters) {
      ParticleEmitter* emitter = held.getObject();
      // The references are weak, and an emitter may already be gone or marked deleted; it must not
      // be deleted twice.
      if (emitter && emitter->isRegistered() && !emitter->isDeleted())
         emitter->deleteObject();
   }
   mEmitters.clear();
}

//------------------------------------------------------------------------------------------
// Network

U32 afxEffectron::packUpdate(NetConnection* conn, U32 mask, BitStream* stream)
{
   U32 retained = Parent::packUpdate(conn, mask, stream);
   if (stream->writeFlag(mask & TimeMask))
      stream->write(mElapsed);
   if (stream->writeFlag(mask & OffsetMask))
      writePoint(stream, mPosOffset);
   if (stream->writeFlag(mask & ConstraintMask)) {
      stream->writeInt(S32(mConstraints.size()), kConstraintCountBits);
      for (const Constraint& c : mConstraints) {
         stream->writeString(c.name ? c.name : "");
         stream->writeInt(c.kind, kKindBits);
         SceneObject* object = c.object.getObject();
         const S32 index = object && conn ? conn->getGhostIndex(object) : -1;
         // A point goes out as coordinates, so it works on a client that has no ghost of the
         // object. This test must precede the ghost index one.
         if (c.bound && c.kind == EffectWrapperData::PointConstraint) {
            stream->writeInt(WirePoint, 2);
            writePoint(stream, c.point);
         } else if (index >= 0) {
            stream->writeInt(WireObject, 2);
            stream->writeInt(index, kGhostIndexBits);
         } else {
            stream->writeInt(WireUnbound, 2);
            // The object has no ghost yet: send the constraints again with a later update.
            if (object)
               retained |= ConstraintMask;
         }
      }
   }
   return retained;
}

void afxEffectron::unpackUpdate(NetConnection* conn, BitStream* stream)
{
   Parent::unpackUpdate(conn, stream);
   if (stream->readFlag())
      stream->read(&mElapsed);
   if (stream->readFlag())
      readPoint(stream, mPosOffset);
   if (stream->readFlag()) {
      const S32 count = stream->readInt(kConstraintCountBits);
      // The list arrives whole and replaces the old one, bindings included.
      mConstraints.clear();
      for (S32 i = 0; i < count; i++) {
         Constraint c;
         char name[256];
         stream->readString(name);
         c.name = StringTable->insert(name, true);
         c.kind = EffectWrapperData::ConstraintKind(stream->readInt(kKindBits));
         const S32 wire = stream->readInt(2);
         if (wire == WirePoint) {
            readPoint(stream, c.point);
            c.bound = true;
         } else if (wire == WireObject) {
            const S32 index = stream->readInt(kGhostIndexBits);
            c.object = conn ? dynamic_cast<SceneObject*>(conn->resolveGhost(index)) : nullptr;
            c.bound = c.object.getObject() != nullptr;
         }
         mConstraints.push_back(c);
      }
   }
   // Before onAdd there are no emitters to place; makeEmitters places them then.
   if (isProperlyAdded())
      updateEmitters();
}

//------------------------------------------------------------------------------------------
// Script

ConsoleMethod(afxEffectron, getWrapperCount, S32, 2, 2,
              "fx.getWrapperCount() the number of effects it plays.")
{
   return S32(object->getWrapperCount());
}

ConsoleMethod(afxEffectron, getWrapperPosition, const char*, 3, 3,
              "fx.getWrapperPosition(i) where effect i plays now, \"\" while it does not.")
{
   // A negative argument turns into a huge U32, -1 into 4294967295, and fails the same range check
   // as an index past the end.
   const afxEffectron::WrapperState state = object->getWrapperState(U32(dAtoi(argv[2])));
   if (!state.active)
      return "";
   char* buffer = Con::getReturnBuffer(96);
   dSprintf(buffer, 96, "%g %g %g", state.position.x, state.position.y, state.position.z);
   return buffer;
}

ConsoleMethod(afxEffectron, getWrapperFade, F32, 3, 3,
              "fx.getWrapperFade(i) how strongly effect i plays, 0..1.")
{
   return object->getWrapperState(U32(dAtoi(argv[2]))).fade;
}

ConsoleFunction(afxFindEffectron, S32, 3, 3,
                "afxFindEffectron(datablock, object) the running effectron of the datablock bound to the "
                "object, 0 when none.")
{
   afxEffectronData* data = Sim::findDataBlock<afxEffectronData>(argv[1]);
   SceneObject* bound = Sim::findObject<SceneObject>(argv[2]);
   // Both must be found, as findRunning would take a null datablock for any datablock.
   if (!data || !bound)
      return 0;
   afxEffectron* fx = afxEffectron::findRunning(data, bound);
   return fx ? S32(fx->getId()) : 0;
}
