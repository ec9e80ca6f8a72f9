/*
 * Gets the files directory from Platform, which creates it or throws.
 */
#include "engine/platform/DesktopStorageBridge.h"

#include "engine/platform/Platform.h"

namespace engine {

std::string DesktopStorageBridge::FilesDirectory() { return Platform::XdgStorageDirectory(); }

}  // namespace engine
