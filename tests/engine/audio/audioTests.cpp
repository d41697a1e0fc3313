// Sound without a device: every call succeeds, handles are issued and never reused, nothing
// plays. And the sound file readers on small fixtures.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audioDataBlock.h"
#include "engine/audio/audioDecode.h"
#include "engine/core/stringFunctions.h"
#include "tests/engine/console/registryFixture.h"

namespace {

class SilentAudioTest : public registryTest::RegistryTest
{
protected:
   void SetUp() override
   {
      RegistryTest::SetUp();
      // Audio state is global, so whatever is running is shut down before the start without a
      // device.
      Audio::shutdown();
      Audio::init(false);
   }
   void TearDown() override
   {
      // Goes in reverse of SetUp: audio ends while the console fixture still stands.
      Audio::shutdown();
      RegistryTest::TearDown();
   }
};

TEST_F(SilentAudioTest, CallsSucceedAndHandlesAreNeverReused)
{
   // The description comes first because the profile refers to it by name. The sound file does not
   // exist, yet playing the profile still yields a handle.
   Con::evaluate("datablock AudioDescription(ClickDesc) { volume = 0.5; isLooping = false; };"
                 "datablock AudioProfile(Click) { filename = \"missing.wav\"; description = ClickDesc; };");
   ASSERT_NE(Sim::findObject<AudioProfile>("Click"), nullptr);
   EXPECT_FALSE(Audio::hasDevice());

   const S32 first = dAtoi(Con::evaluate("return alxPlay(Click);"));
   const S32 second = dAtoi(Con::evaluate("return alxPlay(Click, 1, 2, 3);"));
   EXPECT_GT(first, 0);
   EXPECT_GT(second, first);
   EXPECT_STREQ(Con::evaluatef("return alxIsPlaying(%d);", first), "0") << "nothing plays";
   Con::evaluatef("alxStop(%d);", first);
   Con::evaluate("alxStopAll();");
   const S32 third = dAtoi(Con::evaluate("return alxPlay(Click);"));
   EXPECT_GT(third, second) << "a stopped handle is not handed out again";
   // 0 means no handle, which is why issued ones must be above 0.
   EXPECT_STREQ(Con::evaluate("return alxPlay(NoSuchProfile);"), "0");

   Con::evaluate("alxListenerf(AL_GAIN_LINEAR, 0.25);");
   EXPECT_FLOAT_EQ(Audio::getMasterGain(), 0.25f);
   MatrixF camera(true);
   camera.setPosition(Point3F(4, 5, 6));
   Audio::setListenerTransform(camera);
   EXPECT_STREQ(Con::evaluate("return alxGetListenerPosition();"), "4 5 6");
   Audio::update();
}

// Appends the lowest byte first, as WAV files require: 36 becomes 24 00 00 00 in hex.
void put32(std::vector<U8>& out, U32 v)
{
   for (int i = 0; i < 4; i++)
      out.push_back(U8(v >> (8 * i)));
}

void put16(std::vector<U8>& out, U16 v)
{
   out.push_back(U8(v));
   out.push_back(U8(v >> 8));
}

// Builds a 44-byte header followed by the data. The first size leaves out the 8 bytes before its
// end, hence 36 plus the data. For 16-bit stereo the byte rate is 22050 * 2 * 16 / 8 = 88200 and a
// frame takes 4 bytes.
std::vector<U8> makeWav(U16 bits, U16 channels, const std::vector<U8>& data)
{
   std::vector<U8> w = {'R', 'I', 'F', 'F'};
   put32(w, U32(36 + data.size()));
   w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
   put32(w, 16);
   put16(w, 1);
   put16(w, channels);
   put32(w, 22050);
   put32(w, 22050u * channels * bits / 8);
   put16(w, U16(channels * bits / 8));
   put16(w, bits);
   w.insert(w.end(), {'d', 'a', 't', 'a'});
   put32(w, U32(data.size()));
   w.insert(w.end(), data.begin(), data.end());
   return w;
}

TEST(AudioDecodeTest, WavFilesDecodeAndDamagedOnesAreRefused)
{
   AudioDecode::Pcm pcm;
   std::string error;
   ASSERT_TRUE(AudioDecode::decode(makeWav(16, 2, {0x00, 0x10, 0xFF, 0xFF}), pcm, error)) << error;
   EXPECT_EQ(pcm.channels, 2u);
   EXPECT_EQ(pcm.rate, 22050u);
   // One stereo frame counts as two samples: the size is in single values, not frames. Bytes 00 10
   // read low byte first give 0x1000, and FF FF gives -1.
   ASSERT_EQ(pcm.samples.size(), 2u);
   EXPECT_EQ(pcm.samples[0], 0x1000);
   EXPECT_EQ(pcm.samples[1], -1);
   // 8-bit WAV data is unsigned with silence at 128, so 128 becomes 0 and 255 becomes 127 * 256 =
   // 32512. The result of the previous decode is replaced.
   ASSERT_TRUE(AudioDecode::decode(makeWav(8, 1, {128, 255}), pcm, error));
   EXPECT_EQ(pcm.samples[0], 0);
   EXPECT_EQ(pcm.samples[1], 127 << 8);

   std::vector<U8> cut = makeWav(16, 1, {1, 2, 3, 4});
   // The header still announces 4 data bytes, but only 2 follow.
   cut.resize(cut.size() - 2);
   // The format tag is 1 here as well, so it is the 32 bits per sample that get refused.
   std::vector<U8> float32 = makeWav(32, 1, {0, 0, 0, 0});
   const std::vector<std::vector<U8>> bad = {
      {}, {'R', 'I', 'F', 'F'}, cut, float32, {'O', 'g', 'g', 'S', 0, 1, 2, 3, 4, 5},
   };
   for (const auto& bytes : bad) {
      // Cleared so that a message left by the previous case cannot pass for this one's.
      error.clear();
      EXPECT_FALSE(AudioDecode::decode(bytes, pcm, error));
      EXPECT_FALSE(error.empty());
   }
}

} // namespace
