#include "engine/core/ReadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "engine/core/FileDescriptor.h"

namespace engine {

namespace {

std::string SizeText(std::size_t bytes) {
  constexpr std::size_t MIB = 1024 * 1024;
  if (bytes % MIB == 0) return std::to_string(bytes / MIB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

std::string Because(const char* what) { return std::string(what) + " (" + std::strerror(errno) + ")"; }

template <class Container>
Container ReadWhole(const std::string& path, std::size_t maxBytes, IfMissing ifMissing) {
  const auto tooLarge = [&] { return FileReadError("it is larger than " + SizeText(maxBytes)); };
  // Looked at before it is opened: opening a FIFO waits for a writer, and opening a device may
  // do something. A missing file is for open to report (or create).
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (const char* why = NotARegularFile(info.st_mode)) throw FileReadError(why);
  }
  // Should it have become a FIFO since, O_NONBLOCK keeps the open from waiting, and the fstat
  // of what was opened refuses it.
  const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (ifMissing == IfMissing::CreateEmpty ? O_CREAT : 0);
  FileDescriptor fd(::open(path.c_str(), flags, 0600));
  if (fd.Get() < 0) throw FileReadError(Because("cannot open the file"));
  if (::fstat(fd.Get(), &info) != 0) throw FileReadError(Because("cannot read the file"));
  if (const char* why = NotARegularFile(info.st_mode)) throw FileReadError(why);
  if (info.st_size < 0 || static_cast<std::uint64_t>(info.st_size) > maxBytes) throw tooLarge();

  Container bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  // Up to the end, whatever the size said: a file may grow while it is read, but not past the
  // limit.
  std::array<char, 64 * 1024> buffer;
  for (;;) {
    const ssize_t got = ::read(fd.Get(), buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw FileReadError(Because("cannot read the file"));
    if (got == 0) break;
    if (static_cast<std::size_t>(got) > maxBytes - bytes.size()) throw tooLarge();
    bytes.insert(bytes.end(), buffer.data(), buffer.data() + got);
  }
  return bytes;
}

}  // namespace

const char* NotARegularFile(unsigned mode) {
  if (S_ISREG(mode)) return nullptr;
  if (S_ISDIR(mode)) return "it is a directory";
  if (S_ISFIFO(mode)) return "it is a FIFO, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
  if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
  return "it is not a regular file";
}

std::string ReadFile(const std::string& path, std::size_t maxBytes, IfMissing ifMissing) {
  return ReadWhole<std::string>(path, maxBytes, ifMissing);
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path, std::size_t maxBytes, IfMissing ifMissing) {
  return ReadWhole<std::vector<std::uint8_t>>(path, maxBytes, ifMissing);
}

}  // namespace engine
