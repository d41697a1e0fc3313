// Console output reaching the standard streams, and the memory the return buffers keep.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/console/console.h"
#include "engine/core/memory.h"
#include "tests/support/tempDir.h"

namespace {

// Points stdout and stderr at one file while it lives.
class BothStreamsToOneFile
{
public:
   // Sends both streams to one shared open file. The file is opened once and duplicated, so
   // descriptors 1 and 2 share a single write offset and text from one stream lands after text
   // from the other; two separate opens would each start at offset 0 and overwrite one another.
   explicit BothStreamsToOneFile(const std::string& path)
   {
      // Text still buffered from before belongs to the old destination, so it has to leave before
      // the descriptors change.
      std::fflush(stdout);
      std::fflush(stderr);
      mOut = dup(1);
      mErr = dup(2);
      const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(fd, 1);
      dup2(fd, 2);
      close(fd);
   }
   ~BothStreamsToOneFile()
   {
      // Flushed while the descriptors still point at the file; later, the remaining text would go
      // to the restored streams and be missing from the file.
      std::fflush(stdout);
      std::fflush(stderr);
      dup2(mOut, 1);
      dup2(mErr, 2);
      close(mOut);
      close(mErr);
   }
   BothStreamsToOneFile(const BothStreamsToOneFile&) = delete;
   BothStreamsToOneFile& operator=(const BothStreamsToOneFile&) = delete;

private:
   int mOut;
   int mErr;
};

std::string readAll(const std::string& path)
{
   std::ifstream in(path);
   std::stringstream text;
   text << in.rdbuf();
   return text.str();
}

S32 count(const std::string& text, const std::string& what)
{
   S32 n = 0;
   // Searching on from at + 1 counts overlapping matches too: "aa" occurs twice in "aaa".
   for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
      ++n;
   return n;
}

TEST(ConsoleOutput, AWarningIsPrintedOnceWhenBothStreamsAreOneFile)
{
   hwtest::TempDir dir;
   const std::string path = dir.path() + "/both.log";
   {
      // The inner scope ends the redirection before the file is read and before a failed
      // expectation prints its message.
      BothStreamsToOneFile redirect(path);
      Con::printf("plain line");
      Con::warnf("careful line");
      Con::errorf("broken line");
      Con::flushOutput();
   }
   const std::string text = readAll(path);
   EXPECT_EQ(count(text, "plain line"), 1) << text;
   EXPECT_EQ(count(text, "careful line"), 1) << text;
   EXPECT_EQ(count(text, "broken line"), 1) << text;
   EXPECT_LT(text.find("plain line"), text.find("careful line")) << text;
}

TEST(ConsoleReturnBuffers, ShrinkAfterALargeResult)
{
   const std::size_t before = Memory::getStats().liveBytes;
   char* big = Con::getReturnBuffer(8u << 20);
   big[0] = 'x';
   // 8u << 20 is 8388608 bytes, so the large buffer must show up in the live total.
   EXPECT_GE(Memory::getStats().liveBytes, before + (8u << 20));
   // A full turn of the ring with small results reuses every slot, the large one included.
   for (int i = 0; i < 256; ++i)
      Con::getReturnBuffer(16)[0] = 0;
   // The limit is 1048576 bytes above the start, an eighth of the large buffer, so the check fails
   // if that slot keeps its memory.
   EXPECT_LT(Memory::getStats().liveBytes, before + (1u << 20));
}

} // namespace
