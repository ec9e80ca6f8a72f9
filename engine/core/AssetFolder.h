// AssetFolder: where the running program finds its assets when nothing names another folder.
#pragma once

#include <filesystem>

namespace engine {

/// The folder that holds the running executable, symbolic links resolved; empty where the
/// system does not say (the browser build, whose assets are at /assets).
std::filesystem::path ExecutableFolder();

/// share/tridrop of the nearest folder above `executableFolder` that has a share/ folder: an
/// installed prefix's (bin/ or games/ beside share/), wherever the prefix was moved, or the build
/// tree's (build/<preset>/share/tridrop, above every program the build makes). The search stops at
/// the first share/, so a prefix without the assets never borrows another install's. With no
/// share/ above at all, <executableFolder>/../share/tridrop, the place named in the error.
std::filesystem::path AssetFolderAbove(const std::filesystem::path& executableFolder);

}  // namespace engine
