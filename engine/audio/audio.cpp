/*
 * Plays audio profiles through OpenAL and gives each sound a numeric handle. A shared state holds
 * the device, the voices by handle and the decoded buffers by path. Playing a profile creates a
 * voice that uses either a cached whole buffer or, for long Ogg files, a short queue of stream
 * buffers. The update function has to be called regularly, since it refills those queues and frees
 * voices that have finished. Without a usable device, handles are still issued but nothing sounds.
 * The console functions at the end pass script arguments on to the same calls.
 */
#include "engine/audio/audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/audioDataBlock.h"
#include "engine/audio/audioDecode.h"
#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"

namespace {

// Ogg files longer than this are streamed rather than decoded whole.
constexpr F64 StreamAboveSeconds = 10.0;
// Together the buffers hold 4 x 16384 = 65536 samples, counted over all channels. For stereo at
// 44100 Hz that is about 0.74 seconds, so updates must come more often than that to avoid a break
// in the sound.
constexpr U32 StreamBufferCount = 4;
constexpr U32 StreamBufferSamples = 16384;

struct Voice
{
   ALuint source = 0;
   std::unique_ptr<AudioDecode::OggStream> stream; // null for a whole buffer
   ALuint streamBuffers[StreamBufferCount] = {};
   bool loop = false;
   bool silent = false; // issued without a device
};

struct State
{
   bool initialised = false;
   ALCdevice* device = nullptr;
   ALCcontext* context = nullptr;
   // A value of 0 marks a file that could not be read or decoded.
   std::map<std::string, ALuint> buffers;
   std::map<AUDIOHANDLE, Voice> voices;
   // Only goes up and is kept across a shutdown, so an old handle does not come to name a newer
   // sound.
   AUDIOHANDLE lastHandle = NULL_AUDIOHANDLE;
   F32 masterGain = 1.0f;
   Point3F listener;
};

State& state()
{
   // Allocated once and not deleted, so it stays usable while other static objects are destroyed
   // at exit.
   static State* s = new State;
   return *s;
}

// Opens the device on first need. If init(false) ran earlier, the state already counts as
// initialised and no device is opened.
void ensureInit()
{
   if (!state().initialised)
      Audio::init(true);
}

ALenum formatOf(U32 channels)
{
   return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

// The decoded file in an AL buffer, cached by name; 0 when it cannot be read.
ALuint bufferFor(const char* path)
{
   State& s = state();
   auto it = s.buffers.find(path);
   if (it != s.buffers.end())
      return it->second;
   std::vector<U8> file;
   AudioDecode::Pcm pcm;
   std::string error;
   if (!AudioDecode::readFile(path, file) || !AudioDecode::decode(file, pcm, error)) {
      Con::errorf("Audio: \"%s\" cannot be played%s%s.", path, error.empty() ? "" : ": ", error.c_str());
      // Remembering the failure means the file is not tried again, nor the error repeated, until a
      // shutdown clears the cache.
      s.buffers[path] = 0;
      return 0;
   }
   ALuint buffer = 0;
   alGenBuffers(1, &buffer);
   // The size is in bytes, two per sample. OpenAL copies the data, so the decoded samples may go
   // when the function returns.
   alBufferData(buffer, formatOf(pcm.channels), pcm.samples.data(), ALsizei(pcm.samples.size() * sizeof(S16)),
                ALsizei(pcm.rate));
   s.buffers[path] = buffer;
   return buffer;
}

// Returns false when the stream has nothing left, and the buffer must then stay out of the queue.
// Looping is done by the reader, because AL_LOOPING on the source would only repeat the few
// buffers queued.
bool fillStreamBuffer(Voice& voice, ALuint buffer)
{
   S16 samples[StreamBufferSamples];
   const U32 got = voice.stream->read(samples, StreamBufferSamples, voice.loop);
   if (got == 0)
      return false;
   alBufferData(buffer, formatOf(voice.stream->getChannels()), samples, ALsizei(got * sizeof(S16)),
                ALsizei(voice.stream->getRate()));
   return true;
}

// A source of 0 means a silent or already freed voice, and no AL call is made for it. Otherwise
// the buffers are detached before deletion, since OpenAL refuses to delete one still in use.
// Stream buffers belong to the voice, but a whole buffer stays in the cache for other voices.
void freeVoice(Voice& voice)
{
   if (!voice.source)
      return;
   alSourceStop(voice.source);
   alSourcei(voice.source, AL_BUFFER, 0);
   alDeleteSources(1, &voice.source);
   if (voice.stream)
      alDeleteBuffers(StreamBufferCount, voice.streamBuffers);
   voice.source = 0;
}

bool startVoice(Voice& voice, AudioProfile* profile)
{
   const AudioDescription* desc = profile->mDescription;
   voice.loop = desc && desc->mIsLooping;
   const char* path = profile->mFilename;
   std::vector<U8> file;
   bool streamed = false;
   // The first four bytes decide whether the file is Ogg, whatever its name. An Ogg file of ten
   // seconds or less drops its stream here and takes the cached buffer path below.
   if (AudioDecode::readFile(path, file) && file.size() >= 4 && !std::memcmp(file.data(), "OggS", 4)) {
      auto stream = std::make_unique<AudioDecode::OggStream>();
      std::string error;
      if (stream->open(file, error) && stream->getDuration() > StreamAboveSeconds) {
         voice.stream = std::move(stream);
         streamed = true;
      }
   }
   alGenSources(1, &voice.source);
   if (streamed) {
      alGenBuffers(StreamBufferCount, voice.streamBuffers);
      U32 queued = 0;
      // Stops at the first buffer that gets no data, so the filled ones are the first in the array
      // and the count is enough to queue them.
      for (U32 i = 0; i < StreamBufferCount && fillStreamBuffer(voice, voice.streamBuffers[i]); i++)
         queued++;
      alSourceQueueBuffers(voice.source, ALsizei(queued), voice.streamBuffers);
   } else {
      const ALuint buffer = bufferFor(path);
      if (!buffer) {
         alDeleteSources(1, &voice.source);
         voice.source = 0;
         return false;
      }
      alSourcei(voice.source, AL_BUFFER, ALint(buffer));
      alSourcei(voice.source, AL_LOOPING, voice.loop ? AL_TRUE : AL_FALSE);
   }
   alSourcef(voice.source, AL_GAIN, desc ? desc->mVolume : 1.0f);
   if (desc && desc->mIs3D) {
      alSourcef(voice.source, AL_REFERENCE_DISTANCE, desc->mReferenceDistance);
      alSourcef(voice.source, AL_MAX_DISTANCE, desc->mMaxDistance);
      alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_FALSE);
   } else {
      // A source placed at zero relative to the listener moves along with it, so the sound does
      // not fade with distance.
      alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(voice.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
   }
   alSourcePlay(voice.source);
   return true;
}

} // namespace

namespace Audio {

void init(bool openDevice)
{
   State& s = state();
   if (s.initialised)
      return;
   // Set before the device is tried, so a failed opening is not repeated on each call. Only a
   // shutdown allows another attempt.
   s.initialised = true;
   if (!openDevice)
      return;
   s.device = alcOpenDevice(nullptr);
   if (!s.device) {
      Con::printf("Audio: no sound device; sounds are silent.");
      return;
   }
   s.context = alcCreateContext(s.device, nullptr);
   if (!s.context || !alcMakeContextCurrent(s.context)) {
      if (s.context)
         alcDestroyContext(s.context);
      alcCloseDevice(s.device);
      // The other functions take a non-null context as the sign of a working device, so a
      // half-made one must not remain.
      s.context = nullptr;
      s.device = nullptr;
      Con::printf("Audio: the sound device cannot be used; sounds are silent.");
      return;
   }
   // Applies a gain that may have been set before the device was open.
   alListenerf(AL_GAIN, s.masterGain);
}

void shutdown()
{
   State& s = state();
   // Voices go before the cached buffers they may be using, and the context is released before it
   // is destroyed and its device closed.
   if (s.context) {
      for (auto& entry : s.voices)
         freeVoice(entry.second);
      for (auto& entry : s.buffers)
         if (entry.second)
            alDeleteBuffers(1, &entry.second);
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(s.context);
      alcCloseDevice(s.device);
   }
   s.voices.clear();
   s.buffers.clear();
   s.context = nullptr;
   s.device = nullptr;
   s.initialised = false;
}

bool hasDevice()
{
   ensureInit();
   return state().context != nullptr;
}

bool preloadFile(const char* path)
{
   // With no device the file is still read and decoded, just to tell whether it could be played,
   // and the result is dropped.
   if (!hasDevice()) {
      std::vector<U8> file;
      AudioDecode::Pcm pcm;
      std::string error;
      return AudioDecode::readFile(path, file) && AudioDecode::decode(file, pcm, error);
   }
   return bufferFor(path) != 0;
}

AUDIOHANDLE play(AudioProfile* profile, const Point3F* position)
{
   if (!profile)
      return NULL_AUDIOHANDLE;
   ensureInit();
   State& s = state();
   // The number is used up even if starting fails, in which case the entry is removed again and
   // the caller gets the null handle.
   const AUDIOHANDLE handle = ++s.lastHandle;
   Voice& voice = s.voices[handle];
   if (!s.context) {
      voice.silent = true;
      return handle;
   }
   if (!startVoice(voice, profile)) {
      s.voices.erase(handle);
      return NULL_AUDIOHANDLE;
   }
   if (position)
      alSource3f(voice.source, AL_POSITION, position->x, position->y, position->z);
   return handle;
}

// An unknown handle, such as that of a sound update() has already freed, is ignored.
void stop(AUDIOHANDLE handle)
{
   State& s = state();
   auto it = s.voices.find(handle);
   if (it == s.voices.end())
      return;
   freeVoice(it->second);
   s.voices.erase(it);
}

void stopAll()
{
   State& s = state();
   for (auto& entry : s.voices)
      freeVoice(entry.second);
   s.voices.clear();
}

bool isPlaying(AUDIOHANDLE handle)
{
   State& s = state();
   auto it = s.voices.find(handle);
   if (it == s.voices.end() || !it->second.source)
      return false;
   ALint playing = 0;
   alGetSourcei(it->second.source, AL_SOURCE_STATE, &playing);
   return playing == AL_PLAYING;
}

void setListenerTransform(const MatrixF& transform)
{
   State& s = state();
   // Stored even without a device, so getListenerPosition() still answers.
   s.listener = transform.getPosition();
   if (!s.context)
      return;
   // Column 1 is the forward axis and column 2 the up axis. OpenAL expects them in that order, as
   // six numbers.
   const Point3F forward = transform.getColumn3F(1);
   const Point3F up = transform.getColumn3F(2);
   const ALfloat orientation[6] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
   alListener3f(AL_POSITION, s.listener.x, s.listener.y, s.listener.z);
   alListenerfv(AL_ORIENTATION, orientation);
}

Point3F getListenerPosition()
{
   return state().listener;
}

void setMasterGain(F32 gain)
{
   State& s = state();
   // OpenAL rejects a negative gain, so -0.5 is stored as 0.
   s.masterGain = gain < 0.0f ? 0.0f : gain;
   if (s.context)
      alListenerf(AL_GAIN, s.masterGain);
}

F32 getMasterGain()
{
   return state().masterGain;
}

void update()
{
   State& s = state();
   if (!s.context)
      return;
   for (auto it = s.voices.begin(); it != s.voices.end();) {
      Voice& voice = it->second;
      ALint playing = 0;
      alGetSourcei(voice.source, AL_SOURCE_STATE, &playing);
      if (voice.stream) {
         ALint processed = 0;
         alGetSourcei(voice.source, AL_BUFFERS_PROCESSED, &processed);
         // Each played buffer leaves the queue, is refilled and joins the end again. Once the
         // stream is finished the buffers are not put back, and the queue runs down to empty.
         while (processed-- > 0) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(voice.source, 1, &buffer);
            if (fillStreamBuffer(voice, buffer))
               alSourceQueueBuffers(voice.source, 1, &buffer);
         }
         ALint queued = 0;
         alGetSourcei(voice.source, AL_BUFFERS_QUEUED, &queued);
         // A source stops by itself if it plays out its queue before a refill. Buffers still
         // queued mean the sound has not ended, so it is started again and not freed below.
         if (playing != AL_PLAYING && queued > 0) {
            alSourcePlay(voice.source);
            playing = AL_PLAYING;
         }
      }
      if (playing != AL_PLAYING) {
         freeVoice(voice);
         // Erasing returns the next entry, which is why the iterator advances only in the other
         // branch.
         it = s.voices.erase(it);
      } else {
         ++it;
      }
   }
}

} // namespace Audio

//------------------------------------------------------------------------------------------

namespace {

AudioProfile* findProfile(const char* name)
{
   AudioProfile* profile = Sim::findObject<AudioProfile>(name);
   if (!profile)
      Con::errorf("alxPlay: \"%s\" is not an audio profile.", name);
   return profile;
}

} // namespace

ConsoleFunction(alxPlay, S32, 2, 5, "(profile[, x, y, z] or [, \"x y z ...\"]) The handle, 0 for none.")
{
   AudioProfile* profile = findProfile(argv[1]);
   if (!profile)
      return 0;
   Point3F position;
   // The count includes the function name, so 5 means a profile and three separate numbers.
   if (argc == 5) {
      position.set(F32(dAtof(argv[2])), F32(dAtof(argv[3])), F32(dAtof(argv[4])));
      return S32(Audio::play(profile, &position));
   }
   if (argc == 3) {
      // Reads the first three numbers and ignores the rest, so a longer transform string can be
      // passed as it is.
      std::sscanf(argv[2], "%f %f %f", &position.x, &position.y, &position.z);
      return S32(Audio::play(profile, &position));
   }
   return S32(Audio::play(profile));
}

ConsoleFunction(alxStop, void, 2, 2, "(handle)")
{
   Audio::stop(AUDIOHANDLE(dAtoi(argv[1])));
}

ConsoleFunction(alxStopAll, void, 1, 1, "()")
{
   Audio::stopAll();
}

ConsoleFunction(alxIsPlaying, bool, 2, 2, "(handle)")
{
   return Audio::isPlaying(AUDIOHANDLE(dAtoi(argv[1])));
}

ConsoleFunction(alxListenerf, void, 3, 3, "(AL_GAIN_LINEAR, value) The master gain.")
{
   // Both names, in upper or lower case, set the same master gain.
   if (!dStricmp(argv[1], "AL_GAIN_LINEAR") || !dStricmp(argv[1], "AL_GAIN"))
      Audio::setMasterGain(F32(dAtof(argv[2])));
   else
      Con::errorf("alxListenerf: unknown parameter \"%s\".", argv[1]);
}

ConsoleFunction(alxGetListenerf, F32, 2, 2, "(AL_GAIN_LINEAR)")
{
   return Audio::getMasterGain();
}

ConsoleFunction(alxGetListenerPosition, const char*, 1, 1, "() \"x y z\"")
{
   const Point3F p = Audio::getListenerPosition();
   // The text has to outlive this function, so it goes into a console buffer. Three %g numbers of
   // at most 12 characters, two spaces and the ending zero need 39 of the 64.
   char* buf = Con::getReturnBuffer(64);
   dSprintf(buf, 64, "%g %g %g", p.x, p.y, p.z);
   return buf;
}
