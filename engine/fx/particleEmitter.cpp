/*
 * Carries particle settings from script fields through the datablock stream to the emitter, and
 * runs the emitter's simulation. Preload checks the timing and turns the list of particle names
 * into pointers; the emitter relies on both, as its loop and its random pick need periods of at
 * least 1 ms and a list that is not empty. Each advanceTime ages the living particles, throws
 * those that fall due within the step, and then refits the bounds. A packData and its unpackData
 * must handle the same fields in the same order, since the values are written without names.
 */
#include "engine/fx/particleEmitter.h"

#include <algorithm>
#include <string>

#include "engine/console/console.h"
#include "engine/console/consoleTypes.h"
#include "engine/core/bitStream.h"
#include "engine/core/mMath.h"
#include "engine/core/random.h"
#include "engine/core/stringFunctions.h"
#include "engine/game/gameHooks.h"
#include "engine/sim/simBase.h"

IMPLEMENT_CO_DATABLOCK(ParticleData);
IMPLEMENT_CO_DATABLOCK(ParticleEmitterData);
IMPLEMENT_CO_NETOBJECT(ParticleEmitter);

namespace {

// The longest lifetimeMS that preload accepts. The variance must be smaller than the lifetime, so
// their sum stays below 1,200,000 and cannot overflow an S32.
constexpr S32 kMaxLifetimeMS = 10 * 60 * 1000;

void writeColor(BitStream* stream, const ColorF& c)
{
   stream->write(c.r);
   stream->write(c.g);
   stream->write(c.b);
   stream->write(c.a);
}

void readColor(BitStream* stream, ColorF& c)
{
   stream->read(&c.r);
   stream->read(&c.g);
   stream->read(&c.b);
   stream->read(&c.a);
}

} // namespace

//------------------------------------------------------------------------------------------
// ParticleData

ParticleData::ParticleData()
{
   // The times become 0, 1, 1, 1: by default the look runs from key 0 to key 1 over the whole
   // life, and keys 2 and 3 play no part until earlier times are set.
   for (U32 i = 0; i < KeyCount; i++) {
      colors[i] = ColorF(1.0f, 1.0f, 1.0f, 1.0f);
      sizes[i] = 1.0f;
      times[i] = i == 0 ? 0.0f : 1.0f;
   }
}

void ParticleData::initPersistFields()
{
   Parent::initPersistFields();
   addField("textureName", TypeFilename, Offset(textureName, ParticleData));
   addField("lifetimeMS", TypeS32, Offset(lifetimeMS, ParticleData));
   addField("lifetimeVarianceMS", TypeS32, Offset(lifetimeVarianceMS, ParticleData));
   addField("gravityCoefficient", TypeF32, Offset(gravityCoefficient, ParticleData));
   addField("colors", TypeColorF, Offset(colors, ParticleData), KeyCount);
   addField("sizes", TypeF32, Offset(sizes, ParticleData), KeyCount);
   addField("times", TypeF32, Offset(times, ParticleData), KeyCount);
}

bool ParticleData::preload(bool server, char errorBuffer[256])
{
   if (!Parent::preload(server, errorBuffer))
      return false;
   // A variance below the lifetime keeps the shortest possible life at 1 ms: 1000 with variance
   // 999 gives 1 to 1999.
   if (lifetimeMS < 1 || lifetimeMS > kMaxLifetimeMS || lifetimeVarianceMS < 0 ||
       lifetimeVarianceMS >= lifetimeMS) {
      dSprintf(errorBuffer, 256, "ParticleData: lifetimeMS %d with variance %d is out of range", lifetimeMS,
               lifetimeVarianceMS);
      return false;
   }
   return true;
}

void ParticleData::packData(BitStream* stream)
{
   Parent::packData(stream);
   stream->writeString(textureName ? textureName : "");
   stream->write(lifetimeMS);
   stream->write(lifetimeVarianceMS);
   stream->write(gravityCoefficient);
   for (U32 i = 0; i < KeyCount; i++) {
      writeColor(stream, colors[i]);
      stream->write(sizes[i]);
      stream->write(times[i]);
   }
}

void ParticleData::unpackData(BitStream* stream)
{
   Parent::unpackData(stream);
   char buf[256];
   stream->readString(buf);
   textureName = StringTable->insert(buf, true);
   stream->read(&lifetimeMS);
   stream->read(&lifetimeVarianceMS);
   stream->read(&gravityCoefficient);
   for (U32 i = 0; i < KeyCount; i++) {
      readColor(stream, colors[i]);
      stream->read(&sizes[i]);
      stream->read(&times[i]);
   }
}

//------------------------------------------------------------------------------------------
// ParticleEmitterData

void ParticleEmitterData::initPersistFields()
{
   Parent::initPersistFields();
   addField("ejectionPeriodMS", TypeS32, Offset(ejectionPeriodMS, ParticleEmitterData));
   addField("periodVarianceMS", TypeS32, Offset(periodVarianceMS, ParticleEmitterData));
   addField("ejectionVelocity", TypeF32, Offset(ejectionVelocity, ParticleEmitterData));
   addField("velocityVariance", TypeF32, Offset(velocityVariance, ParticleEmitterData));
   addField("thetaMin", TypeF32, Offset(thetaMin, ParticleEmitterData));
   addField("thetaMax", TypeF32, Offset(thetaMax, ParticleEmitterData));
   addField("particles", TypeString, Offset(particles, ParticleEmitterData));
}

bool ParticleEmitterData::preload(bool server, char errorBuffer[256])
{
   if (!Parent::preload(server, errorBuffer))
      return false;
   // A variance below the period keeps every drawn period at 1 ms or more. The throwing loop in
   // advanceTime ends only because each period takes something off the time left.
   if (ejectionPeriodMS < 1 || periodVarianceMS < 0 || periodVarianceMS >= ejectionPeriodMS) {
      dSprintf(errorBuffer, 256, "ParticleEmitterData: ejectionPeriodMS %d with variance %d is out of range",
               ejectionPeriodMS, periodVarianceMS);
      return false;
   }
   // Cleared first, so a repeated preload does not list the same particles twice.
   particleDataBlocks.clear();
   const std::string names = particles ? particles : "";
   std::size_t at = 0;
   // Splits the list at runs of blanks. For the last name no blank follows, find_first_of gives
   // npos, and min turns that into the string's length. An unresolved name only warns; the preload
   // fails when nothing at all resolves. A name given twice is stored twice, so emitParticle picks
   // it twice as often.
   while (at < names.size()) {
      const std::size_t start = names.find_first_not_of(" \t\n", at);
      if (start == std::string::npos)
         break;
      const std::size_t end = std::min(names.find_first_of(" \t\n", start), names.size());
      const std::string name = names.substr(start, end - start);
      if (ParticleData* p = Sim::findDataBlock<ParticleData>(name.c_str()))
         particleDataBlocks.push_back(p);
      else
         Con::warnf("ParticleEmitterData: no particle datablock \"%s\"", name.c_str());
      at = end;
   }
   if (particleDataBlocks.empty()) {
      dSprintf(errorBuffer, 256, "ParticleEmitterData: no particle datablock in \"%s\"",
               particles ? particles : "");
      return false;
   }
   return true;
}

void ParticleEmitterData::packData(BitStream* stream)
{
   Parent::packData(stream);
   stream->write(ejectionPeriodMS);
   stream->write(periodVarianceMS);
   stream->write(ejectionVelocity);
   stream->write(velocityVariance);
   stream->write(thetaMin);
   stream->write(thetaMax);
   // Only the text of the list is sent, not the pointers; preload builds particleDataBlocks from
   // it.
   stream->writeString(particles ? particles : "");
}

void ParticleEmitterData::unpackData(BitStream* stream)
{
   Parent::unpackData(stream);
   stream->read(&ejectionPeriodMS);
   stream->read(&periodVarianceMS);
   stream->read(&ejectionVelocity);
   stream->read(&velocityVariance);
   stream->read(&thetaMin);
   stream->read(&thetaMax);
   char buf[256];
   stream->readString(buf);
   particles = StringTable->insert(buf, true);
}

//------------------------------------------------------------------------------------------
// ParticleEmitter

ParticleEmitter::ParticleEmitter()
{
   setClientOnly();
}

bool ParticleEmitter::onNewDataBlock(GameBaseData* dptr)
{
   // This check is what allows the static_cast in getEmitterData. A null datablock also fails it,
   // since dynamic_cast of null gives null.
   if (!dynamic_cast<ParticleEmitterData*>(dptr)) {
      Con::errorf("ParticleEmitter: datablock %s is not a ParticleEmitterData",
                  dptr && dptr->getName() ? dptr->getName() : "");
      return false;
   }
   if (!Parent::onNewDataBlock(dptr))
      return false;
   // The first particle of the new datablock is due at the very start of the next emitting step,
   // not after a wait left over from the previous one.
   mUntilNextMS = 0;
   return true;
}

// With period 100 and variance 20 the result lies between 80 and 120.
S32 ParticleEmitter::nextPeriod() const
{
   const ParticleEmitterData* data = getEmitterData();
   const S32 variance = data->periodVarianceMS;
   return data->ejectionPeriodMS + (variance > 0 ? gRandGen.randI(-variance, variance) : 0);
}

bool ParticleEmitter::ageParticle(Particle& p, S32 ms)
{
   // The age is tested before the move, so an expired particle is dropped where it was. Velocity
   // changes before position, so the move uses the new speed: from rest with gravity 10, a step of
   // 100 ms gives z velocity -1 and a drop of 0.1.
   p.ageMS += ms;
   if (p.ageMS >= p.lifetimeMS)
      return false;
   const F32 dt = F32(ms) / 1000.0f;
   p.velocity.z -= p.data->gravityCoefficient * dt;
   p.position += p.velocity * dt;
   return true;
}

void ParticleEmitter::ageParticles(S32 ms)
{
   // Compacts the list in place. `kept` never passes `i`, so no unread particle is overwritten,
   // and survivors keep their order: of A, B, C with B expired, A and C remain and the size
   // becomes 2.
   U32 kept = 0;
   for (U32 i = 0; i < mParticles.size(); i++) {
      Particle p = mParticles[i];
      if (ageParticle(p, ms))
         mParticles[kept++] = p;
   }
   mParticles.setSize(kept);
}

void ParticleEmitter::emitParticle(S32 alreadyAgedMS)
{
   const ParticleEmitterData* data = getEmitterData();
   Particle p;
   // Needs a non-empty list, which a successful preload guarantees.
   p.data = data->particleDataBlocks[gRandGen.randI(0, S32(data->particleDataBlocks.size()) - 1)];
   const S32 variance = p.data->lifetimeVarianceMS;
   p.lifetimeMS = p.data->lifetimeMS + (variance > 0 ? gRandGen.randI(-variance, variance) : 0);
   // Theta is the tilt away from +z and phi the turn around it: theta 0 throws straight up, theta
   // 90 level with the ground plane.
   const F32 theta = mDegToRad(gRandGen.randF(data->thetaMin, data->thetaMax));
   const F32 phi = gRandGen.randF(0.0f, 2.0f * M_PI_F);
   const F32 speed = data->ejectionVelocity + gRandGen.randF(-data->velocityVariance, data->velocityVariance);
   p.velocity = Point3F(mSin(theta) * mCos(phi), mSin(theta) * mSin(phi), mCos(theta)) * speed;
   p.position = mEmitPoint;
   // Counted before the ageing below, so a particle that expires within its first step still
   // counts, although it never enters mParticles.
   mEmittedCount++;
   // Thrown part-way through the step: it has lived the rest of the step already.
   if (ageParticle(p, alreadyAgedMS))
      mParticles.push_back(p);
}

void ParticleEmitter::advanceTime(F32 dt)
{
   if (Game::isPaused() || !getEmitterData())
      return;
   // Rounded to whole milliseconds: 0.0166 s becomes 17.
   const S32 ms = S32(dt * 1000.0f + 0.5f);
   if (ms <= 0)
      return;
   // Must come before the throwing: emitParticle already ages each new particle for its share of
   // the step, and this pass would age it again. It also runs when emitting is off, so particles
   // already thrown live out their time.
   ageParticles(ms);
   if (mEmitting) {
      S32 left = ms;
      // With 32 ms, a period of 10 and nothing left to wait, particles are thrown with 32, 22, 12
      // and 2 ms already lived. The last 2 ms then count towards the next period, leaving a wait
      // of 8, so the rate does not depend on the frame length.
      while (mUntilNextMS <= left) {
         left -= mUntilNextMS;
         emitParticle(left);
         mUntilNextMS = nextPeriod();
      }
      mUntilNextMS -= left;
   }
   updateBounds();
}
