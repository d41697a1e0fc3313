/*
 * Turns sound files held in memory into 16-bit samples, either whole or piece by piece. decode
 * picks the format; WAV is parsed here chunk by chunk, while Ogg goes through OggStream, which
 * decodeOgg simply drains into one buffer. vorbisfile reads from memory through the callbacks
 * below, which share a MemoryFile owned by the stream's State. A stream must be opened before read
 * gives anything.
 */
#include "engine/audio/audioDecode.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>

#include "engine/platform/platformFiles.h"

namespace AudioDecode {

namespace {

// Each byte is widened before its shift, since a byte of 128 or more shifted by 24 does not fit a
// signed int.
U32 le32(const U8* p)
{
   return U32(p[0]) | (U32(p[1]) << 8) | (U32(p[2]) << 16) | (U32(p[3]) << 24);
}

U16 le16(const U8* p)
{
   return U16(p[0] | (p[1] << 8));
}

struct MemoryFile
{
   std::vector<U8> data;
   std::size_t offset = 0;
};

// Works like fread: copies at most what is left and returns whole items. With 10 bytes left, a
// request for 4096 items of size 1 returns 10, and the next one 0.
size_t memoryRead(void* ptr, size_t size, size_t count, void* source)
{
   MemoryFile* f = static_cast<MemoryFile*>(source);
   const std::size_t want = size * count;
   const std::size_t left = f->data.size() - f->offset;
   const std::size_t n = want < left ? want : left;
   std::memcpy(ptr, f->data.data() + f->offset, n);
   f->offset += n;
   return size ? n / size : 0;
}

// Seeking exactly to the end is allowed. A target outside the data fails and leaves the offset
// alone, so the subtraction in memoryRead cannot wrap.
int memorySeek(void* source, ogg_int64_t offset, int whence)
{
   MemoryFile* f = static_cast<MemoryFile*>(source);
   ogg_int64_t base = whence == SEEK_SET   ? 0
                      : whence == SEEK_CUR ? ogg_int64_t(f->offset)
                                           : ogg_int64_t(f->data.size());
   const ogg_int64_t target = base + offset;
   if (target < 0 || target > ogg_int64_t(f->data.size()))
      return -1;
   f->offset = std::size_t(target);
   return 0;
}

long memoryTell(void* source)
{
   return long(static_cast<MemoryFile*>(source)->offset);
}

const ov_callbacks kCallbacks = {memoryRead, memorySeek, nullptr, memoryTell};

} // namespace

struct OggStream::State
{
   MemoryFile file;
   OggVorbis_File vorbis{};
   bool open = false;
   // The body runs before file is destroyed, so the decoder is cleared while its data still
   // exists.
   ~State()
   {
      if (open)
         ov_clear(&vorbis);
   }
};

bool readFile(const char* path, std::vector<U8>& out)
{
   Platform::FileHandle file(Platform::fopen(path, "rb"));
   if (!file)
      return false;
   out.clear();
   U8 chunk[65536];
   std::size_t got;
   while ((got = std::fread(chunk, 1, sizeof(chunk), file.get())) > 0)
      out.insert(out.end(), chunk, chunk + got);
   return true;
}

bool decodeWav(const std::vector<U8>& file, Pcm& out, std::string& error)
{
   if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 ||
       std::memcmp(file.data() + 8, "WAVE", 4) != 0) {
      error = "not a WAV file";
      return false;
   }
   U16 format = 0, channels = 0, bits = 0;
   U32 rate = 0;
   bool haveFormat = false;
   std::size_t pos = 12;
   while (pos + 8 <= file.size()) {
      const U8* chunk = file.data() + pos;
      const U32 length = le32(chunk + 4);
      // Comparing with what is left avoids a sum that a huge length could overflow; the loop test
      // has ensured that pos + 8 fits.
      if (length > file.size() - pos - 8) {
         error = "a WAV chunk runs past the end of the file";
         return false;
      }
      const U8* body = chunk + 8;
      if (!std::memcmp(chunk, "fmt ", 4) && length >= 16) {
         format = le16(body);
         channels = le16(body + 2);
         rate = le32(body + 4);
         bits = le16(body + 14);
         haveFormat = true;
      } else if (!std::memcmp(chunk, "data", 4)) {
         if (!haveFormat || format != 1 || (bits != 8 && bits != 16) || channels < 1 || channels > 2 ||
             rate == 0) {
            error = "the WAV file is not 8- or 16-bit PCM in one or two channels";
            return false;
         }
         out.channels = channels;
         out.rate = rate;
         out.samples.clear();
         // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
         // 32512. In 16-bit data an odd last byte is dropped.
         if (bits == 8)
            for (U32 i = 0; i < length; i++)
               out.samples.push_back(S16((S32(body[i]) - 128) << 8));
         else
            for (U32 i = 0; i + 1 < length; i += 2)
               out.samples.push_back(S16(le16(body + i)));
         return true;
      }
      // Chunks are padded to an even size that length does not count: from pos 12, a length of 5
      // leads to 12 + 8 + 5 + 1 = 26.
      pos += 8 + length + (length & 1);
   }
   error = "the WAV file has no sound data";
   return false;
}

bool decodeOgg(const std::vector<U8>& file, Pcm& out, std::string& error)
{
   OggStream stream;
   if (!stream.open(file, error))
      return false;
   out.channels = stream.getChannels();
   out.rate = stream.getRate();
   out.samples.clear();
   S16 buffer[4096];
   U32 got;
   while ((got = stream.read(buffer, 4096, false)) > 0)
      out.samples.insert(out.samples.end(), buffer, buffer + got);
   return true;
}

bool decode(const std::vector<U8>& file, Pcm& out, std::string& error)
{
   if (file.size() >= 4 && !std::memcmp(file.data(), "OggS", 4))
      return decodeOgg(file, out, error);
   return decodeWav(file, out, error);
}

OggStream::OggStream() = default;
OggStream::~OggStream() = default;

bool OggStream::open(std::vector<U8> file, std::string& error)
{
   auto state = std::make_unique<State>();
   state->file.data = std::move(file);
   if (ov_open_callbacks(&state->file, &state->vorbis, nullptr, 0, kCallbacks) != 0) {
      error = "not an Ogg Vorbis file";
      return false;
   }
   state->open = true;
   const vorbis_info* info = ov_info(&state->vorbis, -1);
   if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0) {
      error = "the Ogg Vorbis file has an unusable layout";
      return false;
   }
   mChannels = U32(info->channels);
   mRate = U32(info->rate);
   mDuration = ov_time_total(&state->vorbis, -1);
   // Moving the pointer leaves State at its address, which vorbis needs because it holds a pointer
   // to file. A failed open never gets here, so it keeps the earlier state.
   mState = std::move(state);
   return true;
}

U32 OggStream::read(S16* buffer, U32 maxSamples, bool loop)
{
   if (!mState)
      return 0;
   U32 total = 0;
   bool rewound = false;
   while (total < maxSamples) {
      int section = 0;
      // ov_read works in bytes and may give less than asked: 4096 samples ask for 8192 bytes, and
      // 2048 bytes back add 1024 samples. The 0, 2, 1 mean little-endian, 16-bit, signed.
      const long got = ov_read(&mState->vorbis, reinterpret_cast<char*>(buffer + total),
                               int((maxSamples - total) * 2), 0, 2, 1, &section);
      if (got > 0) {
         total += U32(got / 2);
         rewound = false;
         continue;
      }
      // The end (or damage): loop once from the start, else stop.
      if (got == 0 && loop && !rewound && ov_raw_seek(&mState->vorbis, 0) == 0) {
         // New samples clear this flag, so a short sound can repeat several times in one buffer,
         // while a stream that gives nothing after a rewind ends the loop.
         rewound = true;
         continue;
      }
      break;
   }
   return total;
}

} // namespace AudioDecode
