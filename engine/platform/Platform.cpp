/*
 * Works out the per-user storage directory from the environment, creates it on demand and reports
 * the build's version. XdgDataDirectory only builds the path; XdgStorageDirectory feeds it the
 * environment and touches the disk.
 */
#include "engine/platform/Platform.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#ifndef TRIDROP_VERSION
#error "TRIDROP_VERSION must be defined by the build (the CMake project version)."
#endif
#ifndef TRIDROP_APP_NAME
#error "TRIDROP_APP_NAME must be defined by the build (the CMake project name)."
#endif

namespace engine {

std::optional<std::string> Platform::XdgDataDirectory(const char* xdgDataHome, const char* home,
                                                      const std::string& appName) {
  // The null test must precede the index. An empty string fails too, as its first character is the
  // terminator. With "data" and home "/home/u", app "x" gives "/home/u/.local/share/x".
  if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/" + appName;
  if (home && home[0] == '/') return std::string(home) + "/.local/share/" + appName;
  return std::nullopt;
}

std::string Platform::StorageDirectory() { return XdgStorageDirectory(); }

std::string Platform::XdgStorageDirectory() {
  auto dir = XdgDataDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), TRIDROP_APP_NAME);
  if (!dir)
    throw std::runtime_error(
        "Failed to find the storage directory: neither XDG_DATA_HOME nor HOME is an absolute "
        "path.");
  std::error_code error;
  // The error_code overload does not throw on filesystem errors, so the message below can name the
  // path; an existing directory is no error.
  std::filesystem::create_directories(*dir, error);
  if (error || !std::filesystem::is_directory(*dir))
    throw std::runtime_error("Failed to create the storage directory '" + *dir +
                             "': " + (error ? error.message() : "not a directory") + ".");
  return *dir;
}

std::string Platform::BuildVersion() { return TRIDROP_VERSION; }

std::string Platform::AppVersion() const { return BuildVersion(); }

}  // namespace engine
