// Builds WAV files byte by byte for the audio tests, including deliberately broken ones.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine::test {

struct WavChunk {
  std::string id;  ///< Four characters.
  std::vector<uint8_t> body;
  uint32_t declaredSize = 0xFFFFFFFFu;  ///< Size written in the header; all ones = body size.
};

inline void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

inline void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

/// A canonical 16-byte PCM "fmt " body; blockAlign 0 means channels * bits / 8.
inline std::vector<uint8_t> FmtBody(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                                    uint16_t blockAlign = 0) {
  if (blockAlign == 0) blockAlign = static_cast<uint16_t>(channels * bits / 8);
  std::vector<uint8_t> body;
  PutU16(body, format);
  PutU16(body, channels);
  PutU32(body, rate);
  PutU32(body, rate * blockAlign);
  PutU16(body, blockAlign);
  PutU16(body, bits);
  return body;
}

inline std::vector<uint8_t> SampleBytes(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> body;
  for (int16_t s : samples) PutU16(body, static_cast<uint16_t>(s));
  return body;
}

inline WavChunk Chunk(std::string id, std::vector<uint8_t> body) {
  return WavChunk{std::move(id), std::move(body)};
}

/// RIFF/WAVE file of the given chunks, each padded to an even size.
inline std::vector<uint8_t> WavFile(const std::vector<WavChunk>& chunks) {
  std::vector<uint8_t> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  for (const WavChunk& c : chunks) {
    out.insert(out.end(), c.id.begin(), c.id.end());
    PutU32(out, c.declaredSize == 0xFFFFFFFFu ? static_cast<uint32_t>(c.body.size()) : c.declaredSize);
    out.insert(out.end(), c.body.begin(), c.body.end());
    if (c.body.size() % 2 == 1) out.push_back(0);
  }
  const uint32_t riffSize = static_cast<uint32_t>(out.size() - 8);
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(riffSize >> (8 * i));
  return out;
}

/// A plain 16-bit PCM file.
inline std::vector<uint8_t> PcmWav(const std::vector<int16_t>& samples, uint16_t channels, uint32_t rate) {
  return WavFile({Chunk("fmt ", FmtBody(1, channels, rate, 16)), Chunk("data", SampleBytes(samples))});
}

/// A scratch directory removed when the object dies.
class TempDir {
 public:
  TempDir() {
    path_ =
        std::filesystem::temp_directory_path() / ("tridrop-audio-test-" + std::to_string(::getpid()) + "-" +
                                                  std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file.string();
  }
  std::string PathOf(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace engine::test
