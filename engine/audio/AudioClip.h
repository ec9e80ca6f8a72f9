// AudioClip: 16-bit PCM samples decoded from a WAV file, shared cheaply by copies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  /// Decoded contents; immutable once built, so copies of a clip share one.
  struct Data {
    std::string path;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;  ///< Interleaved, channels values per frame.
  };

  /// An empty clip: no frames, length 0.
  AudioClip();

  /// Reads a RIFF/WAVE file of 16-bit PCM, mono or stereo. Throws std::runtime_error
  /// "Failed to load audio clip '<path>': <reason>." when the file cannot be used.
  static AudioClip Load(const std::string& path);

  /// Parses WAV bytes already in memory; `path` only names the clip in errors.
  static AudioClip FromWavBytes(std::span<const uint8_t> bytes, const std::string& path);

  /// Builds a clip from interleaved samples (channels 1 or 2, sampleRate > 0).
  static AudioClip FromSamples(std::vector<int16_t> samples, int channels, int sampleRate,
                               const std::string& path = "");

  const std::string& Path() const { return data_->path; }
  /// Frames per second, e.g. 44100.
  int SampleRate() const { return data_->sampleRate; }
  /// 1 (mono) or 2 (stereo).
  int Channels() const { return data_->channels; }
  /// Samples per channel.
  std::size_t FrameCount() const { return data_->samples.size() / data_->channels; }
  /// Interleaved samples, Channels() values per frame.
  const std::vector<int16_t>& Samples() const { return data_->samples; }
  /// Play time in seconds: FrameCount() / SampleRate().
  double Length() const;
  bool IsEmpty() const { return data_->samples.empty(); }

  /// The shared contents; back ends keep a weak reference to tell when a clip is gone.
  const std::shared_ptr<const Data>& SharedData() const { return data_; }

 private:
  explicit AudioClip(std::shared_ptr<const Data> data) : data_(std::move(data)) {}

  std::shared_ptr<const Data> data_;
};

}  // namespace engine
