#pragma once
// Sound playback through OpenAL. Handles are never reused within a process, so a stale one
// can never reach a newer sound. Without an audio device every call still succeeds and
// handles are issued, but nothing plays (alxIsPlaying answers false).

#include "engine/core/mMatrix.h"
#include "engine/core/mPoint.h"
#include "engine/core/types.h"

class AudioProfile;

typedef U32 AUDIOHANDLE;
constexpr AUDIOHANDLE NULL_AUDIOHANDLE = 0;

namespace Audio {

// Opens the default device (once); openDevice false, or no device, means silent.
void init(bool openDevice = true);
void shutdown();
bool hasDevice();

// Decodes a sound file into the cache ahead of its first play; false when it cannot be read.
bool preloadFile(const char* path);

AUDIOHANDLE play(AudioProfile* profile, const Point3F* position = nullptr);
void stop(AUDIOHANDLE handle);
void stopAll();
bool isPlaying(AUDIOHANDLE handle);

void setListenerTransform(const MatrixF& transform);
Point3F getListenerPosition();
void setMasterGain(F32 gain);
F32 getMasterGain();

// Once a frame: refills streams and frees finished sources.
void update();

} // namespace Audio
