#pragma once
// Sound datablocks: a description (volume, looping, 3D distances, channel) and a profile (a
// file, Ogg Vorbis or WAV, with its description).

#include "engine/console/consoleTypes.h"
#include "engine/sim/simDatablock.h"

class AudioDescription : public SimDataBlock
{
public:
   typedef SimDataBlock Parent;
   DECLARE_CONOBJECT(AudioDescription);
   static void initPersistFields();
   bool onAdd() override;
   void packData(BitStream* stream) override;
   void unpackData(BitStream* stream) override;

   F32 mVolume = 1.0f;
   bool mIsLooping = false;
   bool mIs3D = false;
   F32 mReferenceDistance = 1.0f;
   F32 mMaxDistance = 100.0f;
   S32 mType = 0;
};

class AudioProfile : public SimDataBlock
{
public:
   typedef SimDataBlock Parent;
   DECLARE_CONOBJECT(AudioProfile);
   static void initPersistFields();
   bool preload(bool server, char errorBuffer[256]) override;
   void packData(BitStream* stream) override;
   void unpackData(BitStream* stream) override;

   StringTableEntry mFilename = "";
   AudioDescription* mDescription = nullptr;
   bool mPreload = false;
};

DefineConsoleType(TypeAudioDescriptionPtr) DefineConsoleType(TypeAudioProfilePtr)
