/*
 * Locates the asset folder by climbing from the executable's folder until a parent contains
 * share/.
 */
#include "engine/core/AssetFolder.h"

#include <system_error>

namespace engine {

std::filesystem::path ExecutableFolder() {
#if defined(__linux__)
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return exe.parent_path();
#endif
  return {};
}

std::filesystem::path AssetFolderAbove(const std::filesystem::path& executableFolder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path start = fs::absolute(executableFolder, ec).lexically_normal();
  if (!start.has_filename()) start = start.parent_path();  // a trailing separator
  // For /opt/game/bin the search begins at /opt/game, so a share/ inside bin itself is not
  // considered.
  for (fs::path dir = start.parent_path();; dir = dir.parent_path()) {
    if (fs::is_directory(dir / "share", ec)) return dir / "share" / "tridrop";
    // The root is its own parent, which ends the climb.
    if (dir == dir.parent_path()) break;
  }
  return start.parent_path() / "share" / "tridrop";
}

}  // namespace engine
