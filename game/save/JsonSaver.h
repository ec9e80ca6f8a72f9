// JsonSaver: one record per file, stored as encrypted compact JSON. Loading never fails towards
// its caller: whatever goes wrong is logged and the caller gets a default record (game/save/README.md).
#pragma once

#include <concepts>
#include <exception>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/crypto/Bytes.h"
#include "game/save/SaveCipher.h"
#include "game/save/SaveCodec.h"
#include "game/save/SaveFile.h"

namespace Utils {

template <class T>
concept SaveRecord = std::default_initializable<T> && requires(const T& record, const nlohmann::json& j) {
  nlohmann::json(record);
  j.template get<T>();
};

class JsonSaver final {
 public:
  JsonSaver() = delete;

  static constexpr const char* NO_DATA = "JsonSaver no data";
  static constexpr const char* ERROR_PREFIX = "JsonSaver : ";

  /// The record in `path` + "/" + `filename` (joined as text, nothing normalised); never fails.
  /// A missing file is created empty. No data: info "JsonSaver no data"; a file that does not
  /// decode: error "JsonSaver : <reason>"; a file that cannot be opened or read: warning with the
  /// reason. In each case a default T.
  template <SaveRecord T>
  static T Load(const std::string& path, const std::string& filename) {
    engine::Bytes bytes;
    try {
      bytes = SaveFile::ReadAll(path + "/" + filename, true);
    } catch (const std::exception& e) {
      engine::Log::Warning(e.what());
      return T();
    }
    if (std::optional<T> record = GetInstanceOfSaveData<T>(bytes)) return std::move(*record);
    return T();
  }

  /// Writes the file now, on this thread, then calls `onFinish` (if set). A failure (no such
  /// folder, disk full, ...) throws SaveError without calling `onFinish`; the old file stays.
  template <SaveRecord T>
  static void SaveImmediate(const T& instance, const std::string& path, const std::string& filename,
                            const std::function<void()>& onFinish = {}) {
    SaveTask(instance, path + "/" + filename);
    if (onFinish) onFinish();
  }

  /// The file contents for `instance`. Throws SaveError when it is not written as a JSON object
  /// or nests deeper than SaveCodec::MAX_DEPTH levels.
  template <SaveRecord T>
  static engine::Bytes GetBytesOfSaveDataWithEncrypt(const T& instance) {
    // A JSON value goes as it is: copying one recurses as deep as it nests, before the depth
    // check could refuse it.
    if constexpr (std::is_same_v<T, nlohmann::json>) {
      return SaveCodec::Encode(instance, CreateCipher());
    } else {
      return SaveCodec::Encode(nlohmann::json(instance), CreateCipher());
    }
  }

  /// The record in file contents, or nullopt after logging why (see Load).
  template <SaveRecord T>
  static std::optional<T> GetInstanceOfSaveData(engine::ByteView bytesSaveData) {
    try {
      return GetInstanceOfSaveData<T>(bytesSaveData, CreateCipher());
    } catch (const std::exception& e) {
      LogFailure(e);
      return std::nullopt;
    }
  }
  /// The same with a cipher made once, for callers that decode many files (tools, fuzzing).
  template <SaveRecord T>
  static std::optional<T> GetInstanceOfSaveData(engine::ByteView bytesSaveData, const SaveCipher& cipher) {
    if (bytesSaveData.empty()) {
      engine::Log::Info(NO_DATA);
      return std::nullopt;
    }
    try {
      return SaveCodec::ToRecord<T>(SaveCodec::Decode(bytesSaveData, cipher));
    } catch (const std::exception& e) {
      LogFailure(e);
      return std::nullopt;
    }
  }

  /// Logs the decrypted text of a save file at warning level (a missing file is created
  /// empty); a file that cannot be opened or read logs nothing.
  template <class T = nlohmann::json>
  static void Dump(const std::string& path, const std::string& filename) {
    DumpFile(path + "/" + filename);
  }
  /// Logs the decrypted text of file contents at warning level; "JsonSaver no data" (info) for
  /// none, "JsonSaver : <reason>" (error) when they do not decrypt.
  template <class T = nlohmann::json>
  static void DumpInstanceOfSaveData(engine::ByteView bytesSaveData) {
    DumpBytes(bytesSaveData);
  }

 private:
  template <SaveRecord T>
  static void SaveTask(const T& instance, const std::string& fullPath) {
    SaveFile::WriteReplacing(fullPath, GetBytesOfSaveDataWithEncrypt(instance));
  }

  /// Afresh for every save, load and dump, from the settings as they are now.
  static SaveCipher CreateCipher();
  static void LogFailure(const std::exception& e);
  static void DumpFile(const std::string& fullPath);
  static void DumpBytes(engine::ByteView bytes);
};

}  // namespace Utils
