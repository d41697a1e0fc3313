#pragma once
// Effectrons: a datablock of ordered effect wrappers with a duration, and the ghosted effect
// object made from it on the server. Objects are bound to the wrappers' named constraints;
// they reach the client as ghost indices, held there through references that clear when the
// ghost goes. The client ghost keeps, per wrapper, where and how strongly it plays. A finite
// effectron deletes itself at its end, so holders keep SimObjectPtrs.

#include "engine/core/mPoint.h"
#include "engine/core/tVector.h"
#include "engine/fx/afxEffectWrapper.h"
#include "engine/game/gameBase.h"
#include "engine/sim/simObjectPtr.h"

class ParticleEmitter;
class SceneObject;

struct EffectConstraintDef
{
   StringTableEntry name = nullptr;
   EffectWrapperData::ConstraintKind kind = EffectWrapperData::ObjectConstraint;
};

class afxEffectronData : public GameBaseData
{
public:
   typedef GameBaseData Parent;
   enum : U32
   {
      MaxEffects = 64
   };

   afxEffectronData() = default;
   DECLARE_CONOBJECT(afxEffectronData);
   static void initPersistFields();
   void packData(BitStream* stream) override;
   void unpackData(BitStream* stream) override;

   // The named constraints of the wrappers, each name once (the first wrapper's kind).
   void gatherConstraintDefs(Vector<EffectConstraintDef>& defs) const;
   const Vector<EffectWrapperData*>& getWrappers() const { return mWrappers; }

   // Seconds; -1 runs until deleted.
   F32 duration = -1.0f;

private:
   // `addEffect = W;` and `effects[i] = W;` both append, in the order of the declaration.
   static bool addEffectField(ConsoleObject* obj, const char* data);

   Vector<EffectWrapperData*> mWrappers;
   StringTableEntry mScratch = nullptr;
   EffectWrapperData* mEffectsArray[MaxEffects] = {};
};

class afxEffectron : public GameBase
{
public:
   typedef GameBase Parent;

   enum afxEffectronMasks : U32
   {
      OffsetMask = 1u << 2,
      ConstraintMask = 1u << 3,
      TimeMask = 1u << 4,
   };

   struct Constraint
   {
      StringTableEntry name = nullptr;
      EffectWrapperData::ConstraintKind kind = EffectWrapperData::ObjectConstraint;
      SimObjectPtr<SceneObject> object;
      Point3F point;
      bool bound = false;
   };
   // Where and how a wrapper plays on the client ghost.
   struct WrapperState
   {
      bool active = false;
      Point3F position;
      F32 fade = 0.0f; // 0..1
   };

   afxEffectron();
   ~afxEffectron() override;
   DECLARE_CONOBJECT(afxEffectron);

   // A registered effectron of the datablock, or null when it cannot be made or registered.
   static afxEffectron* startFromDatablock(afxEffectronData* data);
   // The first live server effectron of the datablock with the object bound to one of its
   // constraints; null when none.
   static afxEffectron* findRunning(const afxEffectronData* data, const SceneObject* bound);

   bool onAdd() override;
   void onRemove() override;
   bool onNewDataBlock(GameBaseData* dptr) override;
   void processTick(const Move* move) override;
   void advanceTime(F32 dt) override;
   U32 packUpdate(NetConnection* conn, U32 mask, BitStream* stream) override;
   void unpackUpdate(NetConnection* conn, BitStream* stream) override;

   afxEffectronData* getEffectronData() const { return static_cast<afxEffectronData*>(mDataBlock); }
   void setPosOffset(const Point3F& offset);
   const Point3F& getPosOffset() const { return mPosOffset; }
   // Binds the object as the named constraint (ignoring case); a name the datablock does not
   // define is ignored. Null unbinds.
   void addConstraint(SceneObject* object, const char* name);
   const Vector<Constraint>& getConstraints() const { return mConstraints; }
   // Seconds the effectron has run (the game's pauses excluded).
   F32 getElapsed() const { return mElapsed; }

   // Client ghost: wrapper i's state now; inactive for an index out of range.
   WrapperState getWrapperState(U32 i) const;
   U32 getWrapperCount() const;
   // Client ghost: the particle emitter of wrapper i; null when it plays no particles.
   ParticleEmitter* getEmitter(U32 i) const;

private:
   const Constraint* findConstraint(StringTableEntry name) const;
   bool constraintPosition(const Constraint& c, Point3F& out) const;
   void makeEmitters();
   void updateEmitters();
   void clearEmitters();

   Point3F mPosOffset;
   Vector<Constraint> mConstraints;
   F32 mElapsed = 0.0f;
   Vector<SimObjectPtr<ParticleEmitter>> mEmitters; // client ghost: one per wrapper
};
