#pragma once
// Sound files decoded to 16-bit PCM: WAV (8- or 16-bit PCM) and Ogg Vorbis. A damaged file is
// refused with an error text.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/types.h"

namespace AudioDecode {

struct Pcm
{
   U32 channels = 0;
   U32 rate = 0;
   std::vector<S16> samples; // interleaved
};

bool decodeWav(const std::vector<U8>& file, Pcm& out, std::string& error);
bool decodeOgg(const std::vector<U8>& file, Pcm& out, std::string& error);
// By the first bytes ("RIFF" or "OggS").
bool decode(const std::vector<U8>& file, Pcm& out, std::string& error);
bool readFile(const char* path, std::vector<U8>& out);

// An Ogg stream decoded piece by piece, for long music.
class OggStream
{
public:
   OggStream();
   ~OggStream();
   OggStream(const OggStream&) = delete;
   OggStream& operator=(const OggStream&) = delete;
   bool open(std::vector<U8> file, std::string& error);
   // Up to maxSamples interleaved samples; 0 at the end (rewound first when looping).
   U32 read(S16* buffer, U32 maxSamples, bool loop);
   U32 getChannels() const { return mChannels; }
   U32 getRate() const { return mRate; }
   // Seconds of sound; negative when unknown.
   F64 getDuration() const { return mDuration; }

   struct State;

private:
   std::unique_ptr<State> mState;
   U32 mChannels = 0;
   U32 mRate = 0;
   F64 mDuration = -1.0;
};

} // namespace AudioDecode
