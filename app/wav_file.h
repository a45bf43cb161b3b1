// --wav FILE: the speaker's sound kept in a WAV file (16-bit mono PCM at the speaker's
// rate). The file is made before the run, so that one that cannot be written stops
// torvik first; its sizes are filled in when the run ends.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>

#include "platform/devices/speaker_sound.h"

namespace app {

class WavFile final : public pc::SoundSink {
 public:
  // nullptr when the file cannot be made or is no regular file.
  static std::unique_ptr<WavFile> create(const std::filesystem::path& path, uint32_t sample_rate);
  ~WavFile() override;

  void play(std::span<const int16_t> samples) override;
  // Writes the sizes into the header and closes the file; false if any write failed.
  bool finish();

 private:
  WavFile(std::FILE* file, uint32_t sample_rate) : file_(file), sample_rate_(sample_rate) {}
  bool write_header();

  std::FILE* file_;
  uint32_t sample_rate_;
  uint64_t samples_ = 0;
  bool failed_ = false;
};

}  // namespace app
