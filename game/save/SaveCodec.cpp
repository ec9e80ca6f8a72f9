#include "game/save/SaveCodec.h"

#include "game/save/SaveError.h"

namespace Utils {

namespace {

void RequireObject(const nlohmann::json& record, const char* what) {
  if (!record.is_object())
    throw SaveError(std::string(what) + " is a JSON " + record.type_name() +
                    ", not an object: a record is saved as one object.");
}

}  // namespace

engine::Bytes SaveCodec::Encode(const nlohmann::json& record, const SaveCipher& cipher) {
  RequireObject(record, "Failed to save the record: it");
  // Compact, and UTF-8 as it is (no \u escapes); a string that is not UTF-8 throws here.
  const std::string text = record.dump();
  return cipher.Encrypt({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

std::string SaveCodec::DecryptText(engine::ByteView file, const SaveCipher& cipher) {
  engine::Bytes plain = cipher.Decrypt(file);
  return std::string(plain.begin(), plain.end());
}

nlohmann::json SaveCodec::Decode(engine::ByteView file, const SaveCipher& cipher) {
  // The reader refuses text that is not UTF-8 inside strings, and any stray byte outside them.
  nlohmann::json record = nlohmann::json::parse(DecryptText(file, cipher));
  RequireObject(record, "Failed to read the save data: its text");
  return record;
}

}  // namespace Utils
