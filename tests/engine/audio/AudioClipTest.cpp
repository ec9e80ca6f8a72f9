/*
 * Checks that WAV data becomes a clip with the expected samples, rate, channel count and length,
 * and that malformed input is refused with an exact message. Test data is assembled in memory from
 * chunks and reaches the loader as bytes through FromWavBytes or as a file through Load, while
 * FromSamples skips the WAV format and has only its layout checked. The error tests turn the
 * exception into text with LoadError, so path and reason are compared as one string. Tests that
 * need files make their own TempDir and share no state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "tests/engine/audio/WavBuilder.h"

namespace engine {
namespace {

using test::Chunk;
using test::FmtBody;
using test::PcmWav;
using test::SampleBytes;
using test::TempDir;
using test::WavChunk;
using test::WavFile;

// Returns a marker text when loading succeeds, so a missing error shows up as a readable mismatch
// in EXPECT_EQ. An exception that is not a std::runtime_error passes through and fails the test.
std::string LoadError(const std::string& path) {
  try {
    AudioClip::Load(path);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(AudioClipTest, MonoFileGivesItsSamplesAndLength) {
  TempDir dir;
  std::vector<int16_t> samples(22050, 0);
  // Both ends of the 16-bit range, a small negative value and the very last sample: a sign slip, a
  // byte swap or a dropped tail would change one of them.
  samples[0] = -32768;
  samples[1] = 32767;
  samples[2] = -1;
  samples[22049] = 1234;
  const std::string path = dir.Write("mono.wav", PcmWav(samples, 1, 44100));

  const AudioClip clip = AudioClip::Load(path);

  EXPECT_EQ(clip.Path(), path);
  EXPECT_EQ(clip.SampleRate(), 44100);
  EXPECT_EQ(clip.Channels(), 1);
  EXPECT_EQ(clip.FrameCount(), 22050u);
  // 22050 frames / 44100 Hz = 0.5 s.
  EXPECT_DOUBLE_EQ(clip.Length(), 0.5);
  EXPECT_EQ(clip.Samples(), samples);
}

TEST(AudioClipTest, StereoLengthCountsFramesNotSamples) {
  TempDir dir;
  std::vector<int16_t> samples;
  for (int i = 0; i < 5512; ++i) {
    // The channels carry opposite signs, so swapped or merged channels would not compare equal.
    samples.push_back(static_cast<int16_t>(i));   // left
    samples.push_back(static_cast<int16_t>(-i));  // right
  }
  const AudioClip clip = AudioClip::Load(dir.Write("stereo.wav", PcmWav(samples, 2, 22050)));

  EXPECT_EQ(clip.Channels(), 2);
  EXPECT_EQ(clip.FrameCount(), 5512u);
  // The 11024 samples are 5512 frames. Dividing samples by the rate would give about 0.5 s, twice
  // the true 0.25 s.
  EXPECT_DOUBLE_EQ(clip.Length(), 5512.0 / 22050.0);
  EXPECT_EQ(clip.Samples(), samples);
}

TEST(AudioClipTest, SkipsOtherChunksIncludingOddSizedPadding) {
  // A LIST chunk of odd size before "fmt " and a cue chunk between: a reader that ignores the
  // pad byte or expects "fmt " first loses the data.
  const std::vector<int16_t> samples = {1, 2, 3, 4, 5, 6};
  const std::vector<uint8_t> bytes =
      WavFile({Chunk("LIST", {'I', 'N', 'F', 'O', 'x'}), Chunk("fmt ", FmtBody(1, 1, 8000, 16)),
               Chunk("cue ", {0, 0, 0, 0}), Chunk("data", SampleBytes(samples))});
  const AudioClip clip = AudioClip::FromWavBytes(bytes, "padded.wav");

  EXPECT_EQ(clip.Samples(), samples);
  EXPECT_DOUBLE_EQ(clip.Length(), 6.0 / 8000.0);
}

TEST(AudioClipTest, AcceptsExtensibleFormatWithPcmSubFormat) {
  // Tag 0xFFFE says that the real encoding stands in the extension, which is appended by hand
  // below.
  std::vector<uint8_t> fmt = FmtBody(0xFFFE, 2, 48000, 16);
  // The 22 bytes are 2 for the valid bits, 4 for the channel mask and 16 for the GUID.
  test::PutU16(fmt, 22);  // extension size
  test::PutU16(fmt, 16);  // valid bits
  test::PutU32(fmt, 3);   // channel mask: front left and right
  test::PutU16(fmt, 1);   // sub-format GUID starts with the PCM tag
  // Fills the GUID up to 16 bytes after its 2-byte tag. The tail stays zero, so acceptance here
  // rests on the tag alone.
  fmt.resize(fmt.size() + 14, 0);
  const AudioClip clip = AudioClip::FromWavBytes(
      WavFile({Chunk("fmt ", fmt), Chunk("data", SampleBytes({7, -7, 8, -8}))}), "ext.wav");

  EXPECT_EQ(clip.Channels(), 2);
  EXPECT_EQ(clip.SampleRate(), 48000);
  EXPECT_EQ(clip.FrameCount(), 2u);
}

// A data chunk of zero bytes is valid, unlike a missing one, and gives the same empty state as a
// default-constructed clip.
TEST(AudioClipTest, EmptyDataIsAClipOfLengthZero) {
  const AudioClip clip = AudioClip::FromWavBytes(PcmWav({}, 1, 44100), "silent.wav");
  EXPECT_TRUE(clip.IsEmpty());
  EXPECT_EQ(clip.Length(), 0.0);
  EXPECT_TRUE(AudioClip().IsEmpty());
  EXPECT_EQ(AudioClip().Length(), 0.0);
}

// One malformed file: name serves as both file name and trace label, and reason is the part of the
// message that follows the path.
struct BadWavCase {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* reason;
};

// Works on its own copy, so the caller's bytes stay whole. drop must not exceed the size, or the
// unsigned subtraction wraps round.
std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes, std::size_t drop) {
  bytes.resize(bytes.size() - drop);
  return bytes;
}

TEST(AudioClipTest, RejectsBadFilesNamingPathAndReason) {
  const std::vector<uint8_t> pcm = SampleBytes({1, 2, 3, 4});
  // Most entries break one rule and keep the rest valid, so the reason can be pinned down. The
  // text is 13 bytes, longer than the 12-byte RIFF/WAVE header, so length alone does not give it
  // away. "block" passes a block size of 2 where 2 channels of 2 bytes need 4; "half_frame" has 6
  // bytes, or one and a half such frames; "truncated" loses 3 of its 8 data bytes while the chunk
  // header still announces 8.
  const std::vector<BadWavCase> cases = {
      {"empty", {}, "not a RIFF/WAVE file"},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}, "not a RIFF/WAVE file"},
      {"no_fmt", WavFile({Chunk("data", pcm)}), "it has no 'fmt ' chunk"},
      {"no_data", WavFile({Chunk("fmt ", FmtBody(1, 1, 44100, 16))}), "it has no 'data' chunk"},
      {"short_fmt", WavFile({Chunk("fmt ", {1, 0, 1, 0}), Chunk("data", pcm)}),
       "the 'fmt ' chunk is too short"},
      {"float", WavFile({Chunk("fmt ", FmtBody(3, 1, 44100, 32)), Chunk("data", pcm)}),
       "encoding 3 is not supported (16-bit PCM only)"},
      {"8bit", WavFile({Chunk("fmt ", FmtBody(1, 1, 44100, 8)), Chunk("data", pcm)}),
       "8-bit samples are not supported (16-bit PCM only)"},
      {"6ch", WavFile({Chunk("fmt ", FmtBody(1, 6, 44100, 16)), Chunk("data", pcm)}),
       "6 channels are not supported (mono or stereo only)"},
      {"rate0", WavFile({Chunk("fmt ", FmtBody(1, 1, 0, 16)), Chunk("data", pcm)}),
       "sample rate 0 Hz is out of range"},
      {"block", WavFile({Chunk("fmt ", FmtBody(1, 2, 44100, 16, 2)), Chunk("data", pcm)}),
       "block size 2 does not match 2 channels of 16 bits"},
      {"half_frame",
       WavFile({Chunk("fmt ", FmtBody(1, 2, 44100, 16)), Chunk("data", SampleBytes({1, 2, 3}))}),
       "the 'data' chunk of 6 bytes is not a whole number of frames"},
      {"truncated", Truncated(PcmWav({1, 2, 3, 4}, 1, 44100), 3),
       "chunk 'data' runs past the end of the file"},
  };
  TempDir dir;
  for (const BadWavCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.Write(std::string(c.name) + ".wav", c.bytes);
    // Compares the whole message, so a change to its wording or final full stop in the loader has
    // to be made here too.
    EXPECT_EQ(LoadError(path), "Failed to load audio clip '" + path + "': " + std::string(c.reason) + ".");
  }
}

TEST(AudioClipTest, MissingFileIsAClearError) {
  TempDir dir;
  const std::string path = dir.PathOf("absent.wav");
  EXPECT_EQ(LoadError(path), "Failed to load audio clip '" + path + "': the file cannot be opened.");
  // A directory does exist at its path, so it must get a different reason from the absent file.
  const std::string folder = dir.PathOf("folder.wav");
  std::filesystem::create_directory(folder);
  EXPECT_EQ(LoadError(folder), "Failed to load audio clip '" + folder + "': it is not a regular file.");
}

TEST(AudioClipTest, FromSamplesChecksTheLayout) {
  // 4 samples in 2 channels are 2 frames, and at 4 Hz they last 0.5 s.
  EXPECT_DOUBLE_EQ(AudioClip::FromSamples({0, 0, 0, 0}, 2, 4, "x").Length(), 0.5);
  // Three samples cannot be split into whole stereo frames.
  EXPECT_THROW(AudioClip::FromSamples({0, 0, 0}, 2, 44100, "x"), std::runtime_error);
  EXPECT_THROW(AudioClip::FromSamples({0}, 3, 44100, "x"), std::runtime_error);
  EXPECT_THROW(AudioClip::FromSamples({0}, 1, 0, "x"), std::runtime_error);
}

}  // namespace
}  // namespace engine
