#include "game/save/JsonSaver.h"

namespace Utils {

SaveCipher JsonSaver::CreateCipher() { return SaveCipher(SaveSettings::FromEnvironment()); }

void JsonSaver::LogFailure(const std::exception& e) {
  engine::Log::Error(std::string(ERROR_PREFIX) + e.what());
}

void JsonSaver::DumpFile(const std::string& fullPath) {
  engine::Bytes bytes;
  try {
    bytes = SaveFile::ReadAll(fullPath, true);
  } catch (const std::exception&) {
    return;  // dumping is a look inside; a file that is not there to look at says nothing
  }
  DumpBytes(bytes);
}

void JsonSaver::DumpBytes(engine::ByteView bytes) {
  try {
    SaveCipher cipher = CreateCipher();
    if (bytes.empty()) {
      engine::Log::Info(NO_DATA);
      return;
    }
    engine::Log::Warning(SaveCodec::DecryptText(bytes, cipher));
  } catch (const std::exception& e) {
    LogFailure(e);
  }
}

}  // namespace Utils
