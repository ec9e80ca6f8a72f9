#include "game/save/SaveFile.h"

#include <fcntl.h>
#ifndef __EMSCRIPTEN__
#include <sys/file.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>

#include "engine/core/FileDescriptor.h"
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

constexpr const char* NEW_FILE_INFIX = ".new-";
constexpr std::size_t NEW_FILE_RANDOM = 6;  // mkostemp's XXXXXX

// A new file is locked from its making until it has replaced the old one (or been removed), so
// that the next save's clean-up can tell a new file being written from one an interrupted save
// left behind. flock locks go with the open file, so a process that dies lets go of them. The
// browser build has no flock, nor a second process to save at the same time.
enum class Lock { Taken, HeldByAnother, NotToBeHad };

Lock TryLock(int fd) {
#ifdef __EMSCRIPTEN__
  (void)fd;
  return Lock::Taken;
#else
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Lock::Taken;
  return errno == EWOULDBLOCK ? Lock::HeldByAnother : Lock::NotToBeHad;  // a file system without locks
#endif
}

/// Whether `name` is one of our new files for the file named `base`: "<base>.new-" and six of
/// mkostemp's letters and digits.
bool IsNewFileOf(std::string_view name, std::string_view base) {
  if (name.size() != base.size() + std::strlen(NEW_FILE_INFIX) + NEW_FILE_RANDOM || !name.starts_with(base))
    return false;
  name.remove_prefix(base.size());
  if (!name.starts_with(NEW_FILE_INFIX)) return false;
  name.remove_prefix(std::strlen(NEW_FILE_INFIX));
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

/// Removes the new files of `path` that saves left behind when they were interrupted (killed,
/// the power cut): regular files of our name pattern that no save holds locked. Another file's,
/// a look-alike, a link and a folder are left alone; whatever fails is left for the next save.
void RemoveStaleNewFiles(const std::string& path) {
  const std::filesystem::path file(path);
  const std::string base = file.filename().string();
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!IsNewFileOf(name, base)) continue;
    const std::string stale = (folder / name).string();
    engine::FileDescriptor fd(::open(stale.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    // Held while the name goes: a save that made this name just now fails to lock it and takes
    // another.
    if (TryLock(fd.Get()) == Lock::Taken) ::unlink(stale.c_str());
  }
}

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
  std::string newPath;
  engine::FileDescriptor fd(-1);
  // A clean-up of another save that holds the name just made is removing it: another name. On
  // a file system without locks the clean-up removes nothing, and the new file goes unlocked.
  for (int tries = 1;; ++tries) {
    newPath = path + NEW_FILE_INFIX + std::string(NEW_FILE_RANDOM, 'X');
    fd = engine::FileDescriptor(::mkostemp(newPath.data(), O_CLOEXEC));
    if (fd.Get() < 0) Fail("create the new file for", path, errno);
    if (TryLock(fd.Get()) != Lock::HeldByAnother) break;
    if (tries == 10) Fail("lock the new file for", path, EWOULDBLOCK);
  }
  // Keeps the lock past the close below, until the new file has its place.
  engine::FileDescriptor lock(::dup(fd.Get()));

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
  lock.Close();
  RemoveStaleNewFiles(path);

  // Makes the rename itself last through a power cut; the file is in place either way.
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  engine::FileDescriptor dir(
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() >= 0) ::fsync(dir.Get());
}

}  // namespace Utils
