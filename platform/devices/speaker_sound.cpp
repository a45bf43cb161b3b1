#include "platform/devices/speaker_sound.h"

#include <algorithm>
#include <cmath>

#include "platform/machine/machine.h"

namespace pc {

namespace {

// The high-pass filter's pole: a corner near 20 Hz at 44.1 kHz.
constexpr double kFilterPole = 0.997;

}  // namespace

void SpeakerSound::remove_sink(SoundSink* sink) {
  sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), sink), sinks_.end());
}

void SpeakerSound::changed(uint64_t time, const Pit::SpeakerSignal& signal) {
  // Unheard, only the signal of now is kept.
  if (!heard()) pieces_.clear();
  if (!pieces_.empty() && pieces_.back().since >= time) pieces_.pop_back();
  pieces_.push_back({time, signal});
}

uint64_t SpeakerSound::sample_start(uint64_t n) const {
  return uint64_t((unsigned __int128)n * Machine::kPitHz / kSampleRate);
}

double SpeakerSound::high_share(uint64_t from, uint64_t to) {
  // Pieces that end before this sample are done with.
  while (pieces_.size() > 1 && pieces_[1].since <= from) pieces_.pop_front();
  uint64_t high = 0;
  for (size_t i = 0; i < pieces_.size() && pieces_[i].since < to; ++i) {
    const uint64_t begin = std::max(from, pieces_[i].since);
    const uint64_t end = i + 1 < pieces_.size() ? std::min(to, pieces_[i + 1].since) : to;
    if (end > begin) high += pieces_[i].signal.high_ticks(begin, end);
  }
  return double(high) / double(to - from);
}

void SpeakerSound::render(uint64_t until) {
  if (!heard()) {
    next_sample_ = until * kSampleRate / Machine::kPitHz;
    return;
  }
  buffer_.clear();
  while (sample_start(next_sample_ + 1) <= until) {
    const double level = high_share(sample_start(next_sample_), sample_start(next_sample_ + 1));
    last_output_ = level - last_level_ + kFilterPole * last_output_;
    last_level_ = level;
    // A full-swing square wave comes out at +-kAmplitude.
    buffer_.push_back(int16_t(std::lround(std::clamp(2 * kAmplitude * last_output_, -32767.0, 32767.0))));
    ++next_sample_;
  }
  if (buffer_.empty()) return;
  for (SoundSink* sink : sinks_) sink->play(buffer_);
}

}  // namespace pc
