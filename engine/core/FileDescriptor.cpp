/*
 * Gives up a descriptor, reporting close errors.
 */
#include "engine/core/FileDescriptor.h"

#include <unistd.h>

#include <cerrno>

namespace engine {

int FileDescriptor::Close() {
  if (fd_ < 0) return 0;
  // fd_ is emptied first, so a failed close is never repeated.
  return ::close(std::exchange(fd_, -1)) == 0 ? 0 : errno;
}

}  // namespace engine
