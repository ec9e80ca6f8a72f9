// save_file encode OUT < record.json | decode FILE: writes a save file from a JSON record, or prints the
// record inside one, with the game's own code and settings (exit status and details: game/save/README.md).
#include <cstdio>
#include <exception>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/json/JsonText.h"
#include "game/save/JsonSaver.h"
#include "game/save/SaveCipher.h"
#include "game/save/SaveCodec.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveSettings.h"

namespace {

const char* USAGE =
    "usage: save_file encode OUT < record.json\n"
    "       save_file decode FILE\n";

int Fail(const std::string& reason) {
  std::fprintf(stderr, "save_file: %s\n", reason.c_str());
  return 1;
}

int Encode(const std::string& out) {
  // No more than a save file may hold: standard input may be endless (< /dev/zero).
  std::string text;
  char chunk[65536];
  while (std::cin.read(chunk, sizeof chunk) || std::cin.gcount() > 0) {
    if (text.size() + static_cast<std::size_t>(std::cin.gcount()) > Utils::SaveFile::MAX_FILE_BYTES)
      return Fail("standard input: it is larger than " +
                  std::to_string(Utils::SaveFile::MAX_FILE_BYTES / (1024 * 1024)) + " MiB");
    text.append(chunk, static_cast<std::size_t>(std::cin.gcount()));
  }
  nlohmann::json record;
  try {
    // The game's own reader: the same depth limit, and messages that quote the input cut short.
    record = engine::JsonText::Parse(text);
  } catch (const engine::JsonTextError& e) {
    return Fail(std::string("standard input: ") + e.what());
  }
  try {
    Utils::SaveFile::WriteReplacing(out, Utils::JsonSaver::GetBytesOfSaveDataWithEncrypt(record));
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  return 0;
}

int Decode(const std::string& file) {
  engine::Bytes bytes;
  try {
    bytes = Utils::SaveFile::ReadAll(file, false);  // inspecting creates nothing
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  if (bytes.empty()) return Fail(file + ": no data (the file is empty)");
  try {
    Utils::SaveCipher cipher(Utils::SaveSettings::FromEnvironment());
    std::printf("%s\n", Utils::SaveCodec::Decode(bytes, cipher).dump().c_str());
  } catch (const std::exception& e) {
    return Fail(file + ": " + e.what());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (argc == 2 && (command == "--help" || command == "-h")) {
    std::fputs(USAGE, stdout);
    return 0;
  }
  if (argc != 3 || (command != "encode" && command != "decode")) {
    std::fputs(USAGE, stderr);
    return 2;
  }
  return command == "encode" ? Encode(argv[2]) : Decode(argv[2]);
}
