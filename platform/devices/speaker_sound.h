// The PC speaker as sound: the signal that timer channel 2 and port 61h give the
// speaker, turned into 16-bit mono samples in machine time, so that pitch and length
// are the PC's whatever the host's pace. Each sample is the share of its time the
// signal was high (a square wave far above hearing averages out to a steady level),
// with the steady part filtered off: silence is 0 whatever level the speaker rests at,
// and a program that flips port 61h bit 1 itself gives clicks.
//
// Whatever plays or keeps the sound (a WAV file, a window's audio output) is a
// SoundSink; samples are made only while there is one.
#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "platform/devices/pit.h"

namespace pc {

class SoundSink {
 public:
  virtual ~SoundSink() = default;
  // The next samples, at the speaker's sample rate.
  virtual void play(std::span<const int16_t> samples) = 0;
};

class SpeakerSound {
 public:
  static constexpr uint32_t kSampleRate = 44100;
  static constexpr int16_t kAmplitude = 12000;

  void add_sink(SoundSink* sink) { sinks_.push_back(sink); }
  void remove_sink(SoundSink* sink);
  bool heard() const { return !sinks_.empty(); }
  // From machine time `time` on, the speaker's input is `signal`.
  void changed(uint64_t time, const Pit::SpeakerSignal& signal);
  // Makes the samples that lie wholly before machine time `until` and hands them to the
  // sinks.
  void render(uint64_t until);

 private:
  struct Piece {
    uint64_t since;
    Pit::SpeakerSignal signal;
  };
  uint64_t sample_start(uint64_t n) const;
  double high_share(uint64_t from, uint64_t to);

  std::vector<SoundSink*> sinks_;
  std::deque<Piece> pieces_{Piece{0, {}}};
  uint64_t next_sample_ = 0;
  double last_level_ = 0;  // the high-pass filter's input and output before this sample
  double last_output_ = 0;
  std::vector<int16_t> buffer_;
};

}  // namespace pc
