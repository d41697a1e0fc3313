/*
 * Registers the two effect datablocks with the console, validates them and carries them over the
 * network. Script fills the fields declared in initPersistFields, preload rejects a wrapper whose
 * effect cannot be played, and packData and unpackData handle the same values in the same order,
 * each after its parent's part. The effect travels as an object id, so its datablock must already
 * exist when the wrapper is unpacked. A single hook, shared by all wrappers, supplies the terrain
 * height.
 */
#include "engine/fx/afxEffectWrapper.h"

#include "engine/console/console.h"
#include "engine/console/consoleTypes.h"
#include "engine/core/bitStream.h"
#include "engine/core/stringFunctions.h"
#include "engine/fx/particleEmitter.h"
#include "engine/lighting/sgLightObject.h"
#include "engine/sim/simBase.h"

IMPLEMENT_CO_DATABLOCK(EffectModelData);
IMPLEMENT_CO_DATABLOCK(EffectWrapperData);
IMPLEMENT_DATABLOCK_PTR_TYPE(TypeEffectWrapperDataPtr, EffectWrapperData);

namespace {

// Null until the game sets it, so callers must test it before calling.
EffectWrapperData::TerrainHeightHook gTerrainHeightHook = nullptr;

const EnumTable::Enums gConstraintKindEnums[] = {
   {EffectWrapperData::ObjectConstraint, "object"},
   {EffectWrapperData::PointConstraint, "point"},
   {EffectWrapperData::CameraConstraint, "camera"},
};
// The count is given by hand and must match the array above.
const EnumTable gConstraintKindTable(3, gConstraintKindEnums);

// The sound kind belongs to the audio module; it is recognised by its class.
bool isAudioProfile(const SimDataBlock* db)
{
   // The lookup by name gives null when no such class is registered, and then nothing counts as
   // audio.
   const AbstractClassRep* audio = AbstractClassRep::findClassRep("AudioProfile");
   return audio && db->getClassRep()->isClass(audio);
}

bool isPlayable(SimDataBlock* db)
{
   return dynamic_cast<ParticleEmitterData*>(db) || dynamic_cast<EffectModelData*>(db) ||
          dynamic_cast<sgLightObjectData*>(db) || isAudioProfile(db);
}

void writeText(BitStream* stream, StringTableEntry text)
{
   // A null text goes out as an empty string and arrives as one, not as null, so readers have to
   // treat both as unset.
   stream->writeString(text ? text : "");
}

StringTableEntry readText(BitStream* stream)
{
   char buf[256];
   stream->readString(buf);
   // The text is interned because buf dies on return; true keeps its case.
   return StringTable->insert(buf, true);
}

} // namespace

//------------------------------------------------------------------------------------------
// EffectModelData

void EffectModelData::initPersistFields()
{
   Parent::initPersistFields();
   addField("shapeName", TypeFilename, Offset(shapeName, EffectModelData));
   addField("sequence", TypeCaseString, Offset(sequence, EffectModelData));
}

void EffectModelData::packData(BitStream* stream)
{
   Parent::packData(stream);
   writeText(stream, shapeName);
   writeText(stream, sequence);
}

void EffectModelData::unpackData(BitStream* stream)
{
   Parent::unpackData(stream);
   shapeName = readText(stream);
   sequence = readText(stream);
}

//------------------------------------------------------------------------------------------
// EffectWrapperData

void EffectWrapperData::setTerrainHeightHook(TerrainHeightHook hook)
{
   gTerrainHeightHook = hook;
}

EffectWrapperData::TerrainHeightHook EffectWrapperData::getTerrainHeightHook()
{
   return gTerrainHeightHook;
}

void EffectWrapperData::initPersistFields()
{
   Parent::initPersistFields();
   addField("effect", TypeSimDataBlockPtr, Offset(effect, EffectWrapperData));
   addField("constraint", TypeCaseString, Offset(constraint, EffectWrapperData));
   addField("constraintType", TypeEnum, Offset(constraintType, EffectWrapperData), 1, &gConstraintKindTable);
   addField("posOffset", TypePoint3F, Offset(posOffset, EffectWrapperData));
   addField("delay", TypeF32, Offset(delay, EffectWrapperData));
   addField("lifetime", TypeF32, Offset(lifetime, EffectWrapperData));
   addField("fadeInTime", TypeF32, Offset(fadeInTime, EffectWrapperData));
   addField("fadeOutTime", TypeF32, Offset(fadeOutTime, EffectWrapperData));
   addField("updateTerrain", TypeBool, Offset(updateTerrain, EffectWrapperData));
}

bool EffectWrapperData::preload(bool server, char errorBuffer[256])
{
   if (!Parent::preload(server, errorBuffer))
      return false;
   // An effect id that found no datablock in unpackData has left effect null and is rejected here
   // too.
   if (!effect || !isPlayable(effect)) {
      dSprintf(errorBuffer, 256,
               "EffectWrapperData: effect must be a particle emitter, shape, light or audio datablock");
      return false;
   }
   return true;
}

EffectWrapperData::ConstraintKind EffectWrapperData::getConstraintKind() const
{
   // The reserved name wins over constraintType: constraint "Camera" with constraintType "point"
   // still gives CameraConstraint.
   if (constraint && !dStricmp(constraint, "camera"))
      return CameraConstraint;
   return ConstraintKind(constraintType);
}

void EffectWrapperData::packData(BitStream* stream)
{
   Parent::packData(stream);
   // Id 0 stands for no effect; unpackData turns it back into null without a lookup.
   stream->write(U32(effect ? effect->getId() : 0));
   writeText(stream, constraint);
   stream->write(constraintType);
   stream->write(posOffset.x);
   stream->write(posOffset.y);
   stream->write(posOffset.z);
   stream->write(delay);
   stream->write(lifetime);
   stream->write(fadeInTime);
   stream->write(fadeOutTime);
   stream->writeFlag(updateTerrain);
}

void EffectWrapperData::unpackData(BitStream* stream)
{
   Parent::unpackData(stream);
   U32 id = 0;
   stream->read(&id);
   // Null as well when the id is unknown here or belongs to something other than a datablock.
   effect = id ? Sim::findObject<SimDataBlock>(id) : nullptr;
   constraint = readText(stream);
   stream->read(&constraintType);
   stream->read(&posOffset.x);
   stream->read(&posOffset.y);
   stream->read(&posOffset.z);
   stream->read(&delay);
   stream->read(&lifetime);
   stream->read(&fadeInTime);
   stream->read(&fadeOutTime);
   updateTerrain = stream->readFlag();
}
