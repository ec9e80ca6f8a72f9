#include "engine/core/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/ReadFile.h"

namespace engine {

namespace {

bool IsDevNull(const struct stat& info) {
  struct stat null {};
  return S_ISCHR(info.st_mode) && ::stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode) &&
         info.st_rdev == null.st_rdev;
}

/// Why a file of this kind is not written, or null when it may be.
const char* Refused(const struct stat& info) {
  return IsDevNull(info) ? nullptr : NotARegularFile(info.st_mode);
}

}  // namespace

std::string OutputFile::Check(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (const char* why = Refused(info)) return why;
    // There: may it be written? Opened without O_TRUNC, so nothing changes.
    const FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    return fd.Open() ? "" : std::strerror(errno);
  }
  if (errno != ENOENT) return std::strerror(errno);
  // Not there: may it be made? Made and removed again.
  if (!FileDescriptor(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)).Open())
    return std::strerror(errno);
  ::unlink(path.c_str());
  return "";
}

OutputFile::OutputFile(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (const char* why = Refused(info)) throw FileWriteError(why);
  }
  // Should a FIFO have taken its place since, O_NONBLOCK keeps the open from waiting for a
  // reader (it fails, or the fstat below refuses it); O_TRUNC empties only a regular file.
  fd_ = FileDescriptor(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666));
  if (!fd_.Open()) {
    const int error = errno;
    if (::stat(path.c_str(), &info) == 0)
      if (const char* why = Refused(info)) throw FileWriteError(why);
    throw FileWriteError(std::strerror(error));
  }
  struct stat opened {};
  const char* why = ::fstat(fd_.Get(), &opened) == 0 ? Refused(opened) : "it cannot be looked at";
  if (why) {
    fd_.Close();
    throw FileWriteError(why);
  }
}

void OutputFile::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  if (!fd_.Open()) throw FileWriteError("it is closed");
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_.Get(), bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw FileWriteError(std::strerror(errno));
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void OutputFile::Close() {
  if (const int error = fd_.Close()) throw FileWriteError(std::strerror(error));
}

}  // namespace engine
