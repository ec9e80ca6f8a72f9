#include "game/save/SaveCodec.h"

#include <climits>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Quote.h"

namespace Utils {

namespace {

void RequireObject(const nlohmann::json& record, const char* what) {
  if (!record.is_object())
    throw SaveError(std::string(what) + " is a JSON " + record.type_name() +
                    ", not an object: a record is saved as one object.");
}

/// Whether `root` nests more than SaveCodec::MAX_DEPTH levels: walked with a stack of our own,
/// since a value built in code may nest deeper than the call stack goes (the JSON library's
/// writer recurses, so this is asked before it is called).
bool TooDeep(const nlohmann::json& root) {
  std::vector<std::pair<const nlohmann::json*, int>> pending{{&root, 1}};
  while (!pending.empty()) {
    auto [value, depth] = pending.back();
    pending.pop_back();
    if (!value->is_structured()) continue;
    if (depth > SaveCodec::MAX_DEPTH) return true;
    for (const nlohmann::json& child : *value)
      if (child.is_structured()) pending.emplace_back(&child, depth + 1);
  }
  return false;
}

/// A number that no field type takes with a defined conversion; carries the JSON path to it,
/// built on the way out only, so that a sound record costs no path at all.
struct BadNumber {
  std::string path;
};

// The JSON library turns a floating-point number into an integer field with a bare cast, which is
// undefined for a value out of the field's range (a foreign or damaged file: "scores":[3e117]).
// The record's field types are not known here, so each number is made one that an int, a 64-bit
// int or a float field takes with a defined conversion: a whole number becomes an integer (then
// converted as integers are, modulo), a whole number beyond 64 bits or a fraction beyond the int
// range is refused. Our own files never hold such numbers: a float field is a whole number from
// 2^24 on. Recursive: the reader has refused anything deeper than MAX_DEPTH.
void MakeNumbersConvertible(nlohmann::json& value) {
  constexpr double INT64_LIMIT = 9223372036854775808.0;  // 2^63
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      try {
        MakeNumbersConvertible(it.value());
      } catch (BadNumber& bad) {
        bad.path.insert(0, "/" + it.key());
        throw;
      }
    }
  } else if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) {
      try {
        MakeNumbersConvertible(value[i]);
      } catch (BadNumber& bad) {
        bad.path.insert(0, "/" + std::to_string(i));
        throw;
      }
    }
  } else if (value.is_number_float()) {
    const double d = value.get<double>();
    if (std::trunc(d) == d && std::fabs(d) < INT64_LIMIT) {
      value = static_cast<std::int64_t>(d);
    } else if (std::trunc(d) == d || std::fabs(d) > INT_MAX) {
      throw BadNumber{};
    }
  }
}

}  // namespace

std::string SaveCodec::ReadFailure(std::string_view reason) {
  return "Failed to read the save data: " + std::string(reason) + ".";
}

std::string_view SaveCodec::WithoutTag(std::string_view what) {
  if (auto tag = what.find("] "); what.starts_with("[json.") && tag != what.npos) what.remove_prefix(tag + 2);
  return what;
}

engine::Bytes SaveCodec::Encode(const nlohmann::json& record, const SaveCipher& cipher) {
  RequireObject(record, "Failed to save the record: it");
  if (TooDeep(record))
    throw SaveError("Failed to save the record: it nests deeper than " + std::to_string(MAX_DEPTH) +
                    " levels, which no save file may.");
  // Compact, and UTF-8 as it is (no \u escapes); a string that is not UTF-8 throws here.
  std::string text;
  try {
    text = record.dump();
  } catch (const nlohmann::json::exception& e) {
    throw SaveError("Failed to save the record: " + std::string(WithoutTag(e.what())) + ".");
  }
  return cipher.Encrypt({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

std::string SaveCodec::DecryptText(engine::ByteView file, const SaveCipher& cipher) {
  engine::Bytes plain = cipher.Decrypt(file);
  return std::string(plain.begin(), plain.end());
}

nlohmann::json SaveCodec::ReadText(std::string_view text) {
  nlohmann::json record;
  try {
    // Refuses text that is not UTF-8 inside strings, any stray byte outside them, a NUL, and
    // nesting deeper than MAX_DEPTH; its messages quote the file's own bytes, escaped and cut.
    record = engine::JsonText::Parse(text);
  } catch (const engine::JsonTextError& e) {
    throw SaveError(ReadFailure(e.what()));
  }
  RequireObject(record, "Failed to read the save data: its text");
  try {
    MakeNumbersConvertible(record);
  } catch (const BadNumber& bad) {
    // The path is made of the file's own keys: quoted, so that it stays one line.
    throw SaveError(ReadFailure("the number at " + engine::Quote(bad.path) + " is out of range"));
  }
  return record;
}

nlohmann::json SaveCodec::Decode(engine::ByteView file, const SaveCipher& cipher) {
  return ReadText(DecryptText(file, cipher));
}

}  // namespace Utils
