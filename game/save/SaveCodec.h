// SaveCodec: a record's JSON to the bytes of its save file and back. A file is nothing but the
// cipher text of the record's compact UTF-8 JSON text (no header, no byte-order mark).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/crypto/Bytes.h"
#include "engine/json/JsonText.h"
#include "game/save/SaveCipher.h"
#include "game/save/SaveError.h"

namespace Utils {

class SaveCodec {
 public:
  /// Levels of nesting a record may have, written or read: the limit of every JSON text the game
  /// reads. A record is one of them.
  static constexpr int MAX_DEPTH = engine::JsonText::MAX_DEPTH;

  /// The file for `record`, which must be a JSON object (wrap a bare list or map in
  /// Serialization) nested at most MAX_DEPTH levels: anything else throws SaveError, as it could
  /// never be read back.
  static engine::Bytes Encode(const nlohmann::json& record, const SaveCipher& cipher);
  /// The text inside a file: decrypted, padding removed. Throws engine::CryptoError.
  static std::string DecryptText(engine::ByteView file, const SaveCipher& cipher);
  /// The record in the text inside a file: read by the game's JSON text reader, an object, its
  /// numbers made safe to convert (see the .cpp). Throws SaveError with a one-line reason, the
  /// text's own bytes in it quoted and cut.
  static nlohmann::json ReadText(std::string_view text);
  /// ReadText of DecryptText.
  static nlohmann::json Decode(engine::ByteView file, const SaveCipher& cipher);

  /// `record` as a T; a failure of the JSON library (a value of the wrong type) throws SaveError
  /// in the same words, without the library's tag.
  template <class T>
  static T ToRecord(const nlohmann::json& record) {
    try {
      return record.template get<T>();
    } catch (const nlohmann::json::exception& e) {
      throw SaveError(ReadFailure(WithoutTag(e.what())));
    }
  }

  /// "Failed to read the save data: <reason>."
  static std::string ReadFailure(std::string_view reason);
  /// The JSON library's message without its "[json.exception.type_error.302] " tag.
  static std::string_view WithoutTag(std::string_view what);
};

}  // namespace Utils
