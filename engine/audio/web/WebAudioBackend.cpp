/*
 * Plays voices through Web Audio while keeping their timing on the C++ side. The EM_JS functions
 * share one page object, Module.tridropAudio, which the constructor creates and the destructor
 * deletes, so the others may run only between the two. Play uploads a clip's samples once through
 * BufferFor, starts a source on the voice's gain node and records an end time; IsPlaying and
 * Update judge by that time and never ask the page. Voices hold their clips and the cache holds
 * weak pointers, so Update can free a buffer once its clip data is gone.
 */
#include "engine/audio/web/WebAudioBackend.h"

#include <emscripten.h>

#include <stdexcept>
#include <string>

namespace engine {

namespace {

bool instanceOpen = false;

// Converted from milliseconds to seconds, the unit in which clip lengths are added to it.
double Now() { return emscripten_get_now() / 1000.0; }

// The page side: one AudioContext, AudioBuffers by id, and per voice a gain node with the source
// that plays on it. 0 when the browser has no Web Audio.
EM_JS(int, tridrop_audio_open, (), {
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  var audio = {context : new Context(), buffers : {}, voices : {}, paused : false};
  // Browsers start a context suspended until the page is used: resume it on the first gesture,
  // unless the game itself holds it paused.
  audio.resume = function() {
    if (!audio.paused && audio.context.state == "suspended") audio.context.resume();
  };
  [ "pointerup", "touchend", "keydown" ].forEach(
      function(name) { window.addEventListener(name, audio.resume, true); });
  Module.tridropAudio = audio;
  return 1;
});

EM_JS(void, tridrop_audio_close, (), {
  var audio = Module.tridropAudio;
  [ "pointerup", "touchend", "keydown" ].forEach(
      function(name) { window.removeEventListener(name, audio.resume, true); });
  audio.context.close();
  delete Module.tridropAudio;
});

EM_JS(void, tridrop_audio_pause, (int paused), {
  var audio = Module.tridropAudio;
  audio.paused = paused != 0;
  if (audio.paused) {
    audio.context.suspend();
  } else {
    audio.context.resume();
  }
});

// The samples pointer is a byte address, so halving it gives the index into HEAP16. The values are
// copied into the AudioBuffer, so the page does not need the clip's memory afterwards.
EM_JS(void, tridrop_audio_buffer, (int id, const short* samples, int frames, int channels, int rate), {
  var audio = Module.tridropAudio;
  var buffer = audio.context.createBuffer(channels, frames, rate);
  var source = HEAP16.subarray(samples >> 1, (samples >> 1) + frames * channels);
  for (var c = 0; c < channels; ++c) {
    var out = buffer.getChannelData(c);
    // Splits interleaved samples into one plane per channel: in stereo, frame 3 of channel 1 is
    // source[7]. Dividing maps 16-bit values to -1 up to just under 1, so -16384 becomes -0.5.
    for (var i = 0; i < frames; ++i) out[i] = source[i * channels + c] / 32768;
  }
  audio.buffers[id] = buffer;
});

EM_JS(void, tridrop_audio_free_buffer, (int id), { delete Module.tridropAudio.buffers[id]; });

// Only the source is dropped; the gain node stays connected for the voice's next sound.
EM_JS(void, tridrop_audio_stop, (int voice), {
  var v = Module.tridropAudio.voices[voice];
  if (v && v.source) {
    v.source.stop();
    v.source.disconnect();
    v.source = null;
  }
});

EM_JS(void, tridrop_audio_play, (int voice, int id, double volume), {
  var audio = Module.tridropAudio;
  var v = audio.voices[voice];
  if (!v) {
    // The gain node is made at the first Play, so a voice that was opened but never played has no
    // entry here. Stopping and closing therefore test for one.
    v = audio.voices[voice] = {gain : audio.context.createGain(), source : null};
    v.gain.connect(audio.context.destination);
  }
  if (v.source) {
    // A source node can be started only once, so each Play discards the old one and creates
    // another.
    v.source.stop();
    v.source.disconnect();
  }
  v.gain.gain.value = volume;
  v.source = audio.context.createBufferSource();
  v.source.buffer = audio.buffers[id];
  v.source.connect(v.gain);
  v.source.start();
});

EM_JS(void, tridrop_audio_close_voice, (int voice), {
  var v = Module.tridropAudio.voices[voice];
  if (!v) return;
  if (v.source) v.source.stop();
  v.gain.disconnect();
  delete Module.tridropAudio.voices[voice];
});

}  // namespace

WebAudioBackend::WebAudioBackend() {
  if (instanceOpen)
    throw std::runtime_error(
        "Failed to open audio device 'webaudio': another WebAudioBackend is already open.");
  if (!tridrop_audio_open())
    throw std::runtime_error("Failed to open audio device 'webaudio': this browser has no Web Audio.");
  // Set last, so a constructor that threw leaves the flag clear and another attempt is possible.
  instanceOpen = true;
}

WebAudioBackend::~WebAudioBackend() {
  voices_.clear();
  // Must come before the close, which deletes the page object that holds the buffers.
  ReleaseBuffers(true);
  tridrop_audio_close();
  instanceOpen = false;
}

void WebAudioBackend::CheckVoice(int voice, const char* operation) const {
  if (voice < 0 || static_cast<std::size_t>(voice) >= voices_.size() || !voices_[voice].open) {
    throw std::out_of_range(std::string("Failed to ") + operation + " audio voice " + std::to_string(voice) +
                            ": no such voice is open.");
  }
}

int WebAudioBackend::OpenVoice() {
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    if (!voices_[i].open) {
      voices_[i].open = true;
      return static_cast<int>(i);
    }
  }
  voices_.emplace_back().open = true;
  return static_cast<int>(voices_.size() - 1);
}

void WebAudioBackend::CloseVoice(int voice) {
  CheckVoice(voice, "close");
  tridrop_audio_close_voice(voice);
  voices_[voice] = Voice{};
}

int WebAudioBackend::BufferFor(const AudioClip& clip) {
  const AudioClip::Data* key = clip.SharedData().get();
  auto found = buffers_.find(key);
  if (found != buffers_.end()) {
    // An unexpired entry means the data at this address is still the data that was uploaded, so
    // its buffer matches the clip.
    if (!found->second.data.expired()) return found->second.buffer;
    // A new clip at the address of a freed one: the old buffer is stale.
    tridrop_audio_free_buffer(found->second.buffer);
    buffers_.erase(found);
  }
  const int id = nextBuffer_++;
  tridrop_audio_buffer(id, clip.Samples().data(), static_cast<int>(clip.FrameCount()), clip.Channels(),
                       clip.SampleRate());
  buffers_.emplace(key, CachedBuffer{clip.SharedData(), id});
  return id;
}

void WebAudioBackend::Play(int voice, const AudioClip& clip, float volume) {
  CheckVoice(voice, "play on");
  Voice& v = voices_[voice];
  tridrop_audio_stop(voice);
  v.clip = clip;
  // Cleared first, so an empty clip, which returns below, reports as not playing.
  v.endTime = 0;
  if (clip.IsEmpty()) return;
  const double clamped = !(volume > 0.0f) ? 0.0 : volume >= 1.0f ? 1.0 : volume;  // NaN too
  tridrop_audio_play(voice, BufferFor(clip), clamped);
  // During a pause VoiceClock stands at pausedAt_, so a sound started then keeps its full length:
  // paused at 20, a 1 s clip ends at 21, and a Resume at 25 moves that to 26.
  v.endTime = VoiceClock() + clip.Length();
}

bool WebAudioBackend::IsPlaying(int voice) const {
  CheckVoice(voice, "query");
  return voices_[voice].endTime > VoiceClock();
}

double WebAudioBackend::VoiceClock() const { return paused_ ? pausedAt_ : Now(); }

void WebAudioBackend::Pause() {
  // A repeated Pause must not move pausedAt_ forward, or the held voices would lose the time in
  // between.
  if (paused_) return;
  pausedAt_ = Now();
  paused_ = true;
  tridrop_audio_pause(1);
}

void WebAudioBackend::Resume() {
  if (!paused_) return;
  // The held voices end as much later as the pause lasted.
  const double held = Now() - pausedAt_;
  for (Voice& v : voices_)
    if (v.endTime > pausedAt_) v.endTime += held;
  paused_ = false;
  tridrop_audio_pause(0);
}

void WebAudioBackend::Stop(int voice) {
  CheckVoice(voice, "stop");
  tridrop_audio_stop(voice);
  voices_[voice].endTime = 0;
}

void WebAudioBackend::Update(double /*now*/) {
  // A finished voice lets go of its clip, so a clip nobody holds frees its buffer.
  const double now = VoiceClock();
  // While paused the clock stands still, so held voices keep their clips.
  for (Voice& v : voices_)
    if (v.open && !v.clip.IsEmpty() && v.endTime <= now) v.clip = AudioClip();
  // Runs after the voices have let go, so buffers whose last holder was a voice are freed in this
  // same call.
  ReleaseBuffers(false);
}

void WebAudioBackend::ReleaseBuffers(bool all) {
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (all || it->second.data.expired()) {
      tridrop_audio_free_buffer(it->second.buffer);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
