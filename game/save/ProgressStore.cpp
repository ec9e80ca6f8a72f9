#include "game/save/ProgressStore.h"

#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Quote.h"
#include "game/save/JsonSaver.h"

namespace fs = std::filesystem;

namespace {

std::string Named(const std::string& path) { return engine::Quote(path, engine::QUOTE_NAME_CHARS); }

}  // namespace

std::string ProgressStore::FilePath() const { return *folder_ + "/" + FILE_NAME; }

void ProgressStore::Open(std::optional<std::string> folder) {
  folder_ = std::move(folder);
  record_ = ProgressRecord{};
  record_.version = ProgressRecord::FORMAT;
  unreadableOnDisk_ = false;
  if (!folder_) return;

  // Nothing saved yet: no file, or an empty one. JsonSaver would create the file, and say that
  // it holds no data, for a start that is simply new.
  std::error_code error;
  const fs::file_status status = fs::status(FilePath(), error);
  if (status.type() == fs::file_type::not_found) return;
  if (!error && fs::is_regular_file(status) && fs::file_size(FilePath(), error) == 0 && !error) return;

  ProgressRecord read = Utils::JsonSaver::Load<ProgressRecord>(*folder_, FILE_NAME);
  if (read.version == ProgressRecord::FORMAT) {
    record_ = std::move(read);
  } else {
    // JsonSaver has said why. The file stays as it is until a save replaces it, and a copy of
    // it stays after that, for whoever wants to look inside or repair it.
    unreadableOnDisk_ = true;
  }
}

void ProgressStore::RecordClear(ClearedStage result) {
  if (record_.Merge(result)) Save();
}

void ProgressStore::SetSound(bool on) {
  if (record_.sound == on) return;
  record_.sound = on;
  Save();
}

bool ProgressStore::KeepUnreadableFile() {
  const std::string path = FilePath();
  const std::string copy = path + KEPT_SUFFIX;
  std::error_code error;
  // Gone since (the player removed it): there is nothing left to keep.
  if (fs::status(path, error).type() == fs::file_type::not_found) return true;
  if (fs::copy_file(path, copy, fs::copy_options::overwrite_existing, error)) {
    engine::Log::Warning("The progress file " + Named(path) + " did not read; it is kept as " + Named(copy) +
                         " and a new one replaces it.");
    return true;
  }
  engine::Log::Error("Failed to keep a copy of the progress file " + Named(path) + " that did not read: " +
                     error.message() + ". It is left as it is, and progress is kept for this run only.");
  folder_.reset();
  return false;
}

void ProgressStore::Save() {
  if (!folder_) return;
  if (unreadableOnDisk_ && !KeepUnreadableFile()) return;
  try {
    Utils::JsonSaver::SaveImmediate(record_, *folder_, FILE_NAME);
    unreadableOnDisk_ = false;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Failed to save the progress: ") + e.what() +
                       " It stays in memory and is saved again with the next change.");
  }
}
