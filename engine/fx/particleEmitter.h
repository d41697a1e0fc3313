#pragma once
// The particle engine: ParticleData (how one particle looks and ages), ParticleEmitterData
// (how particles are thrown out) and ParticleEmitter, a client-only object that throws and
// ages them. An emitter's time stands still while the game is paused: its particles do not age
// and none are thrown.

#include "engine/core/mColor.h"
#include "engine/core/mPoint.h"
#include "engine/core/tVector.h"
#include "engine/game/gameBase.h"
#include "engine/gfx/gTexManager.h"

class ParticleData : public SimDataBlock
{
public:
   typedef SimDataBlock Parent;
   enum : U32
   {
      KeyCount = 4
   };

   ParticleData();
   DECLARE_CONOBJECT(ParticleData);
   static void initPersistFields();
   bool preload(bool server, char errorBuffer[256]) override;
   void packData(BitStream* stream) override;
   void unpackData(BitStream* stream) override;

   StringTableEntry textureName = nullptr;
   // The texture by textureName, loaded at the first draw and kept; empty when there is none.
   const TextureHandle& getTexture();
   S32 lifetimeMS = 1000;
   S32 lifetimeVarianceMS = 0;
   // World units per second squared, downward.
   F32 gravityCoefficient = 0.0f;
   // Colour and size keys at the given fractions of the particle's life (ascending).
   ColorF colors[KeyCount];
   F32 sizes[KeyCount];
   F32 times[KeyCount];

private:
   TextureHandle mTexture;
   bool mTextureTried = false;
};

class ParticleEmitterData : public GameBaseData
{
public:
   typedef GameBaseData Parent;

   ParticleEmitterData() = default;
   DECLARE_CONOBJECT(ParticleEmitterData);
   static void initPersistFields();
   // Resolves `particles` (names or ids, separated by blanks); fails when none resolves or
   // the timing makes no sense.
   bool preload(bool server, char errorBuffer[256]) override;
   void packData(BitStream* stream) override;
   void unpackData(BitStream* stream) override;

   S32 ejectionPeriodMS = 100;
   S32 periodVarianceMS = 0;
   F32 ejectionVelocity = 2.0f;
   F32 velocityVariance = 1.0f;
   // The cone of ejection around +z, in degrees.
   F32 thetaMin = 0.0f;
   F32 thetaMax = 90.0f;
   StringTableEntry particles = nullptr;
   Vector<ParticleData*> particleDataBlocks;
};

class ParticleEmitter : public GameBase
{
public:
   typedef GameBase Parent;

   struct Particle
   {
      Point3F position;
      Point3F velocity;
      S32 ageMS = 0;
      S32 lifetimeMS = 0;
      ParticleData* data = nullptr;
   };

   // Client-only: never ghosted.
   ParticleEmitter();
   DECLARE_CONOBJECT(ParticleEmitter);

   // In the client scene while registered, its box around its particles.
   bool onAdd() override;
   void onRemove() override;
   bool onNewDataBlock(GameBaseData* dptr) override;
   // The particles as quads facing the camera, coloured and sized by their age, in the
   // translucent sort.
   bool prepRenderImage(SceneState* state, U32 stateKey) override;
   void renderObject(SceneState* state, SceneRenderImage* image) override;
   // A particle's colour and size at a fraction of its life, between its keys.
   static void getParticleLook(const ParticleData& data, F32 t, ColorF* colour, F32* size);
   // Ages, moves and throws particles; nothing while the game is paused.
   void advanceTime(F32 dt) override;

   // Where new particles start, and whether any are thrown.
   void setEmitPoint(const Point3F& point) { mEmitPoint = point; }
   void setEmitting(bool emitting) { mEmitting = emitting; }
   bool isEmitting() const { return mEmitting; }
   const Vector<Particle>& getParticles() const { return mParticles; }
   // Particles thrown since the emitter was made.
   U32 getEmittedCount() const { return mEmittedCount; }

private:
   ParticleEmitterData* getEmitterData() const { return static_cast<ParticleEmitterData*>(mDataBlock); }
   // False when the particle's life is over.
   static bool ageParticle(Particle& p, S32 ms);
   void ageParticles(S32 ms);
   void emitParticle(S32 alreadyAgedMS);
   void updateBounds();
   S32 nextPeriod() const;

   Vector<Particle> mParticles;
   Point3F mEmitPoint;
   bool mEmitting = false;
   S32 mUntilNextMS = 0;
   U32 mEmittedCount = 0;
};
