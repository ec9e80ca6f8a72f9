// SaveCodec: a record's JSON to the bytes of its save file and back. A file is nothing but the
// cipher text of the record's compact UTF-8 JSON text (no header, no byte-order mark).
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/crypto/Bytes.h"
#include "game/save/SaveCipher.h"

namespace Utils {

class SaveCodec {
 public:
  /// The file for `record`, which must be a JSON object (wrap a bare list or map in
  /// Serialization): anything else throws SaveError, as it could never be read back.
  static engine::Bytes Encode(const nlohmann::json& record, const SaveCipher& cipher);
  /// The text inside a file: decrypted, padding removed. Throws engine::CryptoError.
  static std::string DecryptText(engine::ByteView file, const SaveCipher& cipher);
  /// The record inside a file: decrypted, read as JSON, an object. Throws with the reason
  /// (engine::CryptoError, the JSON reader's error, SaveError for text that is not an object).
  static nlohmann::json Decode(engine::ByteView file, const SaveCipher& cipher);
};

}  // namespace Utils
