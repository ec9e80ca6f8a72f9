#include "game/save/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Quote.h"
#include "engine/core/ReadFile.h"
#include "game/save/SaveError.h"
#include "game/save/SaveTestSeam.h"

namespace Utils {

namespace {

[[noreturn]] void Fail(const char* operation, const std::string& path, int error) {
  throw SaveError(std::string("Failed to ") + operation + " save file " +
                  engine::Quote(path, engine::QUOTE_NAME_CHARS) + ": " + std::strerror(error) + ".");
}

/// Closes the descriptor when it goes out of scope, unless released.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  /// Closes now; returns the error of close, or 0.
  int Close() {
    int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

}  // namespace

engine::Bytes SaveFile::ReadAll(const std::string& path, bool createIfMissing) {
  try {
    return engine::ReadFileBytes(path, MAX_FILE_BYTES,
                                 createIfMissing ? engine::IfMissing::CreateEmpty : engine::IfMissing::Fail);
  } catch (const engine::FileReadError& e) {
    throw SaveError("Failed to read save file " + engine::Quote(path, engine::QUOTE_NAME_CHARS) + ": " +
                    e.what() + ".");
  }
}

void SaveFile::WriteReplacing(const std::string& path, engine::ByteView bytes) {
  // A name of its own beside the old file: the rename stays inside one file system, and two
  // saves of the same file at once cannot write into each other's new file.
  std::string newPath = path + ".new-XXXXXX";
  Descriptor fd(::mkostemp(newPath.data(), O_CLOEXEC));
  if (fd.Get() < 0) Fail("create the new file for", path, errno);

  auto failAndRemove = [&](const char* operation, int error) {
    ::unlink(newPath.c_str());
    Fail(operation, path, error);
  };
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd.Get(), bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failAndRemove("write", errno);
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd.Get()) != 0) failAndRemove("flush", errno);
  if (int error = fd.Close()) failAndRemove("write", error);

  if (SaveTestSeam::beforeReplace) {
    try {
      SaveTestSeam::beforeReplace(newPath);
    } catch (...) {
      ::unlink(newPath.c_str());
      throw;
    }
  }
  if (::rename(newPath.c_str(), path.c_str()) != 0) failAndRemove("replace", errno);

  // Makes the rename itself last through a power cut; the file is in place either way.
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() >= 0) ::fsync(dir.Get());
}

}  // namespace Utils
