// A FIFO for tests of code that must never wait on one, and a watchdog that ends such a wait.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace support {

/// Makes a FIFO at `path` for as long as it lives. Should the code under test wait on it (an
/// open or a read that waits for the other end) for `seconds`, the watchdog opens the FIFO
/// itself and closes it again, which ends the wait with an empty read: the test then fails on
/// what it got instead of hanging.
class FifoWatchdog {
 public:
  explicit FifoWatchdog(std::string path, int seconds = 5) : path_(std::move(path)) {
    made_ = ::mkfifo(path_.c_str(), 0600) == 0;
    thread_ = std::thread([this, seconds] {
      std::unique_lock lock(mutex_);
      if (cv_.wait_for(lock, std::chrono::seconds(seconds), [this] { return done_; })) return;
      fired_ = true;
      // Read and write at once: never waits itself, and counts as the missing other end.
      int fd = ::open(path_.c_str(), O_RDWR | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    });
  }
  ~FifoWatchdog() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    cv_.notify_all();
    thread_.join();
    ::unlink(path_.c_str());
  }
  FifoWatchdog(const FifoWatchdog&) = delete;
  FifoWatchdog& operator=(const FifoWatchdog&) = delete;

  const std::string& Path() const { return path_; }
  /// Whether mkfifo succeeded.
  bool Made() const { return made_; }
  /// Whether the code under test waited long enough for the watchdog to step in.
  bool Fired() {
    std::lock_guard lock(mutex_);
    return fired_;
  }

 private:
  std::string path_;
  bool made_ = false;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool done_ = false;
  bool fired_ = false;
  std::thread thread_;
};

}  // namespace support
