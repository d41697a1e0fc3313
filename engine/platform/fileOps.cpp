// File operations on resolved host paths.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/platform/hostFiles.h"

namespace Platform::host {

namespace {

// "wb" and "a" count as writing. "r+" does not, as fopen needs an existing file for it too.
bool modeWrites(const char* mode)
{
   return std::strchr(mode, 'w') || std::strchr(mode, 'a');
}

// Owns one descriptor and closes it at the end of the scope. Copying is disabled because two
// owners would close the same number twice.
class FileDescriptor
{
public:
   explicit FileDescriptor(int fd) : mFd(fd) {}
   ~FileDescriptor()
   {
      if (mFd >= 0)
         ::close(mFd);
   }
   FileDescriptor(const FileDescriptor&) = delete;
   FileDescriptor& operator=(const FileDescriptor&) = delete;
   int get() const { return mFd; }
   // Closes now and reports the result: a failed close can mean lost data.
   bool close()
   {
      const int fd = mFd;
      // Forgotten before closing, so the destructor cannot close a number that has since been
      // reused.
      mFd = -1;
      return fd < 0 || ::close(fd) == 0;
   }

private:
   int mFd;
};

bool writeAll(int fd, const char* data, size_t size)
{
   // One write may take only part of the data: if 10 of 64 bytes are accepted, the loop goes on
   // with the other 54.
   while (size > 0) {
      const ssize_t written = ::write(fd, data, size);
      if (written < 0) {
         // A signal interrupted the call before anything was written, so the same bytes are tried
         // again.
         if (errno == EINTR)
            continue;
         return false;
      }
      data += written;
      size -= size_t(written);
   }
   return true;
}

bool copyContents(int from, int to)
{
   char buffer[64 * 1024];
   for (;;) {
      const ssize_t got = ::read(from, buffer, sizeof(buffer));
      if (got < 0) {
         if (errno == EINTR)
            continue;
         return false;
      }
      // Zero bytes means the end of the file, so an empty source succeeds without a write.
      if (got == 0)
         return true;
      if (!writeAll(to, buffer, size_t(got)))
         return false;
   }
}

// A unique temporary file beside target; "" on failure.
std::string makeTemporaryBeside(const std::string& target, int& fd)
{
   std::string name = target + ".tmpXXXXXX";
   // mkostemp fills in the X characters inside name itself. It creates the file readable and
   // writable by the owner only, so callers set the final mode with fchmod.
   fd = mkostemp(name.data(), O_CLOEXEC);
   return fd >= 0 ? name : std::string();
}

} // namespace

std::FILE* open(std::string_view path, const char* mode)
{
   if (!mode || !*mode) {
      errno = EINVAL;
      return nullptr;
   }
   const std::string resolved = resolve(path, modeWrites(mode));
   if (resolved.empty()) {
      errno = ENOENT;
      return nullptr;
   }
   std::string hostMode(mode);
   if (hostMode.find('e') == std::string::npos)
      hostMode += 'e'; // close on exec
   std::FILE* const file = std::fopen(resolved.c_str(), hostMode.c_str());
   if (!file)
      return nullptr;
   struct stat info
   {};
   // fopen can open a folder for reading, so the type is checked on the open file, which cannot be
   // swapped in between.
   if (fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
      std::fclose(file);
      // Set after fclose, which may change errno itself.
      errno = EISDIR;
      return nullptr;
   }
   return file;
}

bool isFile(const std::string& resolved)
{
   struct stat info
   {};
   // stat follows symbolic links: a link to a regular file passes, a dangling one does not.
   return !resolved.empty() && stat(resolved.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isDirectory(const std::string& resolved)
{
   struct stat info
   {};
   return !resolved.empty() && stat(resolved.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool exists(const std::string& resolved)
{
   struct stat info
   {};
   return !resolved.empty() && stat(resolved.c_str(), &info) == 0;
}

S64 fileSize(const std::string& resolved)
{
   struct stat info
   {};
   // -1 tells a failure or a non-file apart from an empty file, which gives 0.
   if (resolved.empty() || stat(resolved.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
      return -1;
   return S64(info.st_size);
}

bool copyFile(const std::string& resolvedSrc, const std::string& resolvedDst, bool overwrite)
{
   if (resolvedSrc.empty() || resolvedDst.empty())
      return false;
   FileDescriptor source(::open(resolvedSrc.c_str(), O_RDONLY | O_CLOEXEC));
   struct stat info
   {};
   if (source.get() < 0 || fstat(source.get(), &info) != 0 || !S_ISREG(info.st_mode))
      return false;
   // Drops the file type and keeps the permission bits: 0100644 becomes 0644.
   const mode_t permissions = info.st_mode & 07777;

   if (!overwrite) {
      // O_EXCL: refusing an existing target must not race with its creation.
      FileDescriptor target(
         ::open(resolvedDst.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions));
      // Returns before the unlink below, so a file that already existed is not removed.
      if (target.get() < 0)
         return false;
      // The close result counts as part of the copy; if any step fails, the partial target is
      // deleted.
      if (copyContents(source.get(), target.get()) && target.close())
         return true;
      ::unlink(resolvedDst.c_str());
      return false;
   }

   // Copy beside the target, then rename over it: a failed copy leaves the old file intact.
   int fd = -1;
   const std::string temporary = makeTemporaryBeside(resolvedDst, fd);
   if (temporary.empty())
      return false;
   FileDescriptor target(fd);
   const bool copied =
      copyContents(source.get(), target.get()) && fchmod(target.get(), permissions) == 0 && target.close();
   if (copied && ::rename(temporary.c_str(), resolvedDst.c_str()) == 0)
      return true;
   ::unlink(temporary.c_str());
   return false;
}

bool makeDirectories(const std::string& resolved, unsigned mode)
{
   if (resolved.empty())
      return false;
   if (isDirectory(resolved))
      return true;
   // Missing parents are made first, by recursion: for /a/b/c with only /a present, b is made,
   // then c. The comparison with resolved stops the recursion at a path that is its own parent.
   const std::string parent = parentOf(resolved);
   if (!parent.empty() && parent != resolved && !makeDirectories(parent, mode))
      return false;
   if (::mkdir(resolved.c_str(), mode_t(mode)) == 0)
      return true;
   // Something else may have created the name since the check above. That is a success only if it
   // is a folder.
   return errno == EEXIST && isDirectory(resolved);
}

bool writeFileAtomically(const std::string& resolved, std::string_view data, unsigned newFileMode)
{
   if (resolved.empty())
      return false;
   struct stat existing
   {};
   // Read before the replacement, because the temporary file starts with its own mode.
   const mode_t mode =
      ::stat(resolved.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : mode_t(newFileMode);
   int fd = -1;
   const std::string temporary = makeTemporaryBeside(resolved, fd);
   if (temporary.empty())
      return false;
   FileDescriptor target(fd);
   // fsync has to come before the rename, so that the final name does not point at data that has
   // not reached the disk.
   const bool written = writeAll(target.get(), data.data(), data.size()) && fchmod(target.get(), mode) == 0 &&
                        fsync(target.get()) == 0 && target.close();
   if (written && ::rename(temporary.c_str(), resolved.c_str()) == 0)
      return true;
   ::unlink(temporary.c_str());
   return false;
}

bool readFile(const std::string& resolved, size_t maxBytes, std::string& out)
{
   out.clear();
   if (resolved.empty())
      return false;
   FileDescriptor source(::open(resolved.c_str(), O_RDONLY | O_CLOEXEC));
   struct stat info
   {};
   // Rejects an oversized file before reading any of it; exactly maxBytes is still accepted.
   if (source.get() < 0 || fstat(source.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
       U64(info.st_size) > maxBytes)
      return false;
   char buffer[16 * 1024];
   for (;;) {
      const ssize_t got = ::read(source.get(), buffer, sizeof(buffer));
      if (got < 0) {
         if (errno == EINTR)
            continue;
         return false;
      }
      if (got == 0)
         return true;
      out.append(buffer, size_t(got));
      // Checked again because the file can grow while it is read. On this failure out keeps what
      // was read so far.
      if (out.size() > maxBytes)
         return false;
   }
}

} // namespace Platform::host
