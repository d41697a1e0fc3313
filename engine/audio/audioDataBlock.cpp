/*
 * Exposes sound descriptions and profiles to scripts as datablocks and moves their settings
 * through a bit stream. Registered fields tie script names to members, onAdd brings a
 * description's numbers into range, and preload can decode a profile's file ahead of its first
 * play. Each unpackData reads the same types in the same order as its packData wrote them, parent
 * part first. The values carry no names or markers, so the two must change together.
 */
#include "engine/audio/audioDataBlock.h"

#include "engine/audio/audio.h"
#include "engine/console/console.h"
#include "engine/core/bitStream.h"
#include "engine/core/stringTable.h"

IMPLEMENT_CO_DATABLOCK(AudioDescription);
IMPLEMENT_CO_DATABLOCK(AudioProfile);
IMPLEMENT_DATABLOCK_PTR_TYPE(TypeAudioDescriptionPtr, AudioDescription);
IMPLEMENT_DATABLOCK_PTR_TYPE(TypeAudioProfilePtr, AudioProfile);

void AudioDescription::initPersistFields()
{
   Parent::initPersistFields();
   addField("volume", TypeF32, Offset(mVolume, AudioDescription));
   addField("isLooping", TypeBool, Offset(mIsLooping, AudioDescription));
   addField("is3D", TypeBool, Offset(mIs3D, AudioDescription));
   addField("referenceDistance", TypeF32, Offset(mReferenceDistance, AudioDescription));
   addField("maxDistance", TypeF32, Offset(mMaxDistance, AudioDescription));
   addField("type", TypeS32, Offset(mType, AudioDescription));
}

bool AudioDescription::onAdd()
{
   if (!Parent::onAdd())
      return false;
   // Out-of-range values would be refused by OpenAL; keep them playable.
   mVolume = mVolume < 0.0f ? 0.0f : (mVolume > 1.0f ? 1.0f : mVolume);
   // The reference distance is settled first because the maximum is then raised to it: -5 and -10
   // become 0 and 0, while 20 and 10 become 20 and 20.
   if (mReferenceDistance < 0.0f)
      mReferenceDistance = 0.0f;
   if (mMaxDistance < mReferenceDistance)
      mMaxDistance = mReferenceDistance;
   return true;
}

void AudioDescription::packData(BitStream* stream)
{
   Parent::packData(stream);
   stream->write(mVolume);
   stream->writeFlag(mIsLooping);
   stream->writeFlag(mIs3D);
   stream->write(mReferenceDistance);
   stream->write(mMaxDistance);
   stream->write(mType);
}

void AudioDescription::unpackData(BitStream* stream)
{
   Parent::unpackData(stream);
   stream->read(&mVolume);
   mIsLooping = stream->readFlag();
   mIs3D = stream->readFlag();
   stream->read(&mReferenceDistance);
   stream->read(&mMaxDistance);
   stream->read(&mType);
}

void AudioProfile::initPersistFields()
{
   Parent::initPersistFields();
   addField("filename", TypeFilename, Offset(mFilename, AudioProfile));
   addField("description", TypeAudioDescriptionPtr, Offset(mDescription, AudioProfile));
   addField("preload", TypeBool, Offset(mPreload, AudioProfile));
}

// Fails only when the parent does; the result of preloadFile is ignored. With server true no file
// is decoded.
bool AudioProfile::preload(bool server, char errorBuffer[256])
{
   if (!Parent::preload(server, errorBuffer))
      return false;
   // A missing sound is not fatal: it just stays silent.
   if (!server && mPreload && mFilename && *mFilename)
      Audio::preloadFile(mFilename);
   return true;
}

void AudioProfile::packData(BitStream* stream)
{
   Parent::packData(stream);
   stream->writeString(mFilename);
   stream->writeFlag(mPreload);
}

void AudioProfile::unpackData(BitStream* stream)
{
   Parent::unpackData(stream);
   char name[256];
   stream->readString(name);
   // The text sits in a local buffer that ends with this call, so the member keeps the string
   // table's entry, not a pointer to name.
   mFilename = StringTable->insert(name, true);
   mPreload = stream->readFlag();
}
