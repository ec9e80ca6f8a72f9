#include "game/save/SaveCodec.h"

#include <climits>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Quote.h"
#include "game/save/SaveError.h"

namespace Utils {

namespace {

void RequireObject(const nlohmann::json& record, const char* what) {
  if (!record.is_object())
    throw SaveError(std::string(what) + " is a JSON " + record.type_name() +
                    ", not an object: a record is saved as one object.");
}

// The JSON library turns a floating-point number into an integer field with a bare cast, which is
// undefined for a value out of the field's range (a foreign or damaged file: "scores":[3e117]).
// The record's field types are not known here, so each number is made one that an int, a 64-bit
// int or a float field takes with a defined conversion: a whole number becomes an integer (then
// converted as integers are, modulo), a whole number beyond 64 bits or a fraction beyond the int
// range is refused. Our own files never hold such numbers: a float field is a whole number from
// 2^24 on. Walked with a stack of our own, since a file may nest deeper than the call stack goes.
void MakeNumbersConvertible(nlohmann::json& root) {
  constexpr double INT64_LIMIT = 9223372036854775808.0;  // 2^63
  std::vector<std::pair<nlohmann::json*, std::string>> pending{{&root, ""}};
  while (!pending.empty()) {
    auto [value, path] = std::move(pending.back());
    pending.pop_back();
    if (value->is_object()) {
      for (auto& [key, child] : value->items()) pending.emplace_back(&child, path + "/" + key);
    } else if (value->is_array()) {
      for (std::size_t i = 0; i < value->size(); ++i)
        pending.emplace_back(&(*value)[i], path + "/" + std::to_string(i));
    } else if (value->is_number_float()) {
      const double d = value->get<double>();
      if (std::trunc(d) == d && std::fabs(d) < INT64_LIMIT) {
        *value = static_cast<std::int64_t>(d);
      } else if (std::trunc(d) == d || std::fabs(d) > INT_MAX) {
        // The path is made of the file's own keys: quoted, so that it stays one line.
        throw SaveError("Failed to read the save data: the number at " + engine::Quote(path) +
                        " is out of range.");
      }
    }
  }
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
  MakeNumbersConvertible(record);
  return record;
}

}  // namespace Utils
