// FileDescriptor: the one owner of an open POSIX file descriptor, closed when it goes.
#pragma once

#include <utility>

namespace engine {

class FileDescriptor {
 public:
  FileDescriptor() = default;
  /// Takes `fd` (may be -1: owns nothing).
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() { Close(); }
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
      Close();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int Get() const { return fd_; }
  bool Open() const { return fd_ >= 0; }
  /// Closes now; the error of close (errno), or 0. Closing nothing is 0.
  int Close();

 private:
  int fd_ = -1;
};

}  // namespace engine
