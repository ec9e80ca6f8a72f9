// ProgressStore: the player's ProgressRecord for this run, kept in a save file of a folder, or in
// memory only (tests, replays and other scripted runs must never touch the player's own files).
#pragma once

#include <optional>
#include <string>

#include "game/save/ProgressRecord.h"
#include "game/scene/Singleton.h"

class ProgressStore : public Singleton<ProgressStore> {
 public:
  /// The record's file in the folder, written through Utils::JsonSaver.
  static constexpr const char* FILE_NAME = "progress.dat";
  /// Appended to the file's name for the copy of a file that did not read.
  static constexpr const char* KEPT_SUFFIX = ".unreadable";

  /// Memory only, with a fresh record, until Open says otherwise.
  ProgressStore() = default;

  /// Forgets the record held and starts again from `folder`'s file (nullopt: memory only, a fresh
  /// record). A missing or empty file is a fresh start without a word; a file that does not read
  /// (corrupt, foreign, another pass phrase) is a fresh start with JsonSaver's one error line,
  /// and the first save copies it aside (FILE_NAME + KEPT_SUFFIX) before it replaces it.
  void Open(std::optional<std::string> folder);
  /// Where the record is kept; nullopt: memory only.
  const std::optional<std::string>& Folder() const { return folder_; }
  const ProgressRecord& Record() const { return record_; }

  /// Keeps a clear of a stage when it beats what is kept for it (see ProgressRecord::Merge) and
  /// saves the record. A save that fails is logged; the record stays in memory for this run.
  void RecordClear(ClearedStage result);
  /// Sound on or off, saved as above.
  void SetSound(bool on);

 private:
  void Save();
  /// Copies the unreadable file aside; false (after an error line) when that failed.
  bool KeepUnreadableFile();
  std::string FilePath() const;

  std::optional<std::string> folder_;
  ProgressRecord record_;
  bool unreadableOnDisk_ = false;
};
