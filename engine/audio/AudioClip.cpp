// WAV parsing is done by hand so clip lengths are known without any audio library.
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/core/Quote.h"

namespace engine {

namespace {

// Larger files are not sound effects; refusing them keeps a bad path from eating memory.
constexpr std::size_t MAX_FILE_BYTES = 64u * 1024u * 1024u;
constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
constexpr int MAX_SAMPLE_RATE = 384000;

// Every refusal in this file goes through here, so the messages share one form. Since it never
// returns, the code after a failed check can rely on the checked condition.
[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
  throw std::runtime_error("Failed to load audio clip " + Quote(path, QUOTE_NAME_CHARS) + ": " + reason +
                           ".");
}

// WAV numbers are little-endian: the bytes 44 AC give 0xAC44, which is 44100. Assembling them by
// hand works on any host byte order and at any alignment.
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t ReadU32(const uint8_t* p) {
  // Each byte is widened to unsigned before shifting; otherwise the top byte would be shifted as a
  // signed int and could reach its sign bit.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

std::string ChunkName(const uint8_t* p) {
  std::string name(reinterpret_cast<const char*>(p), 4);
  for (char& c : name) {
    // Chunk names come from the file and end up in an error message, so bytes outside printable
    // ASCII become question marks.
    if (c < 0x20 || c > 0x7e) c = '?';
  }
  return name;
}

// The rate is taken as 64 bits so that a large unsigned value from a header arrives unchanged and
// is refused, not wrapped to a negative int. Passing this check also makes the later narrowing to
// int lossless.
void CheckLayout(int channels, int64_t sampleRate, const std::string& path) {
  if (channels != 1 && channels != 2) {
    Fail(path, std::to_string(channels) + " channels are not supported (mono or stereo only)");
  }
  if (sampleRate <= 0 || sampleRate > MAX_SAMPLE_RATE) {
    Fail(path, "sample rate " + std::to_string(sampleRate) + " Hz is out of range");
  }
}

}  // namespace

// Every empty clip shares one Data, so default-constructed clips cost no allocation.
AudioClip::AudioClip() {
  static const std::shared_ptr<const Data> empty = std::make_shared<const Data>();
  data_ = empty;
}

double AudioClip::Length() const {
  // 22050 frames at 44100 Hz last 0.5 seconds. An empty clip keeps the default rate of 44100, so
  // it yields 0 and does not divide by zero.
  return static_cast<double>(FrameCount()) / static_cast<double>(data_->sampleRate);
}

AudioClip AudioClip::Load(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  // A directory or device is refused before opening, because its reported size could be
  // meaningless. A missing file passes this test and fails at the open below.
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    Fail(path, "it is not a regular file");
  }
  // Opening at the end lets tellg report the size, which is checked against the limit before any
  // buffer is allocated.
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) Fail(path, "the file cannot be opened");
  const std::streamoff size = file.tellg();
  if (size < 0) Fail(path, "the file cannot be read");
  if (static_cast<std::size_t>(size) > MAX_FILE_BYTES) {
    Fail(path, "the file is larger than 64 MiB");
  }
  std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
  file.seekg(0);
  // An empty file skips the read and is then refused by FromWavBytes for lacking a header.
  if (size > 0 && !file.read(reinterpret_cast<char*>(bytes.data()), size)) {
    Fail(path, "the file cannot be read");
  }
  return FromWavBytes(bytes, path);
}

AudioClip AudioClip::FromWavBytes(std::span<const uint8_t> bytes, const std::string& path) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    Fail(path, "not a RIFF/WAVE file");
  }
  // Some writers put a wrong RIFF size; the chunks themselves are the truth, bounded by the file.
  const uint8_t* fmt = nullptr;
  uint32_t fmtSize = 0;
  const uint8_t* samples = nullptr;
  uint32_t dataSize = 0;
  // Chunks start after the 12-byte RIFF header, each with a 4-byte name and a 4-byte size. A
  // 5-byte chunk at 12 has its body at 20, and the next chunk starts at 20 + 5 + 1 = 26. Fewer
  // than 8 leftover bytes end the walk.
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const uint8_t* header = bytes.data() + at;
    const uint32_t chunkSize = ReadU32(header + 4);
    const std::size_t body = at + 8;
    // Comparing with the bytes that remain avoids a sum that could overflow, and it guarantees
    // that the pointers kept below cover their whole chunk.
    if (chunkSize > bytes.size() - body) {
      Fail(path, "chunk '" + ChunkName(header) + "' runs past the end of the file");
    }
    // The first chunk of each kind wins and unknown ones are skipped. Nothing is interpreted until
    // the walk ends, so the two may come in either order.
    if (std::memcmp(header, "fmt ", 4) == 0 && fmt == nullptr) {
      fmt = bytes.data() + body;
      fmtSize = chunkSize;
    } else if (std::memcmp(header, "data", 4) == 0 && samples == nullptr) {
      samples = bytes.data() + body;
      dataSize = chunkSize;
    }
    // Chunks are padded to an even size.
    at = body + chunkSize + (chunkSize & 1u);
  }
  if (fmt == nullptr) Fail(path, "it has no 'fmt ' chunk");
  if (samples == nullptr) Fail(path, "it has no 'data' chunk");
  if (fmtSize < 16) Fail(path, "the 'fmt ' chunk is too short");

  uint16_t format = ReadU16(fmt);
  const int channels = ReadU16(fmt + 2);
  const uint32_t sampleRate = ReadU32(fmt + 4);
  const uint16_t blockAlign = ReadU16(fmt + 12);
  const uint16_t bits = ReadU16(fmt + 14);
  if (format == FORMAT_EXTENSIBLE) {
    // The real format is the first two bytes of the sub-format GUID.
    if (fmtSize < 40) Fail(path, "the extensible 'fmt ' chunk is too short");
    format = ReadU16(fmt + 24);
  }
  if (format != FORMAT_PCM) {
    Fail(path, "encoding " + std::to_string(format) + " is not supported (16-bit PCM only)");
  }
  if (bits != 16) {
    Fail(path, std::to_string(bits) + "-bit samples are not supported (16-bit PCM only)");
  }
  CheckLayout(channels, sampleRate, path);
  // With one or two channels this forces a block size of 2 or 4, so the remainder taken next
  // cannot divide by zero.
  if (blockAlign != channels * 2) {
    Fail(path, "block size " + std::to_string(blockAlign) + " does not match " + std::to_string(channels) +
                   " channels of 16 bits");
  }
  if (dataSize % blockAlign != 0) {
    Fail(path, "the 'data' chunk of " + std::to_string(dataSize) + " bytes is not a whole number of frames");
  }

  auto data = std::make_shared<Data>();
  data->path = path;
  data->sampleRate = static_cast<int>(sampleRate);
  data->channels = channels;
  data->samples.resize(dataSize / 2);
  for (std::size_t i = 0; i < data->samples.size(); ++i) {
    // The cast restores the sign: bytes FF FF read as 65535 and become -1.
    data->samples[i] = static_cast<int16_t>(ReadU16(samples + 2 * i));
  }
  return AudioClip(std::move(data));
}

AudioClip AudioClip::FromSamples(std::vector<int16_t> samples, int channels, int sampleRate,
                                 const std::string& path) {
  // This must come before the frame check, which would otherwise divide by zero for zero channels.
  CheckLayout(channels, sampleRate, path);
  if (samples.size() % static_cast<std::size_t>(channels) != 0) {
    Fail(path, std::to_string(samples.size()) + " samples are not a whole number of frames");
  }
  auto data = std::make_shared<Data>();
  data->path = path;
  data->sampleRate = sampleRate;
  data->channels = channels;
  data->samples = std::move(samples);
  return AudioClip(std::move(data));
}

}  // namespace engine
