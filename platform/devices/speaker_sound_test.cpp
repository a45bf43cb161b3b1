#include "platform/devices/speaker_sound.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace pc {
namespace {

class KeptSound final : public SoundSink {
 public:
  std::vector<int16_t> samples;
  void play(std::span<const int16_t> more) override { samples.insert(samples.end(), more.begin(), more.end()); }
};

// A virtual-time PC spinning on "cli; jmp $" whose speaker sound the test keeps; the
// test plays it through the ports as programs do.
class SpeakerSoundTest : public ::testing::Test {
 protected:
  SpeakerSoundTest() : machine_(config()), io_(machine_.io()) {
    const uint8_t spin[] = {0xFA, 0xEB, 0xFE};
    machine_.memory().load(0x10000, spin, sizeof spin);
    machine_.cpu().regs()[CS] = 0x1000;
    machine_.cpu().regs().ip = 0;
    machine_.speaker_sound().add_sink(&kept_);
  }
  ~SpeakerSoundTest() override { machine_.speaker_sound().remove_sink(&kept_); }
  static MachineConfig config() {
    MachineConfig config;
    config.virtual_time = true;
    return config;
  }
  void pass_ms(unsigned ms) {
    machine_.cpu().run(uint64_t(ms) * Machine::kVirtualInstructionsPerSecond / 1000);
    machine_.speaker_sound().render(machine_.now());
  }
  void tone(uint16_t divisor) {
    io_.out8(0x43, 0xB6);
    io_.out8(0x42, uint8_t(divisor));
    io_.out8(0x42, uint8_t(divisor >> 8));
  }
  // Sign changes among samples [from, to).
  int crossings(size_t from, size_t to) const {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += (kept_.samples[i - 1] < 0) != (kept_.samples[i] < 0);
    return n;
  }
  int loudest(size_t from, size_t to) const {
    int peak = 0;
    for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(int(kept_.samples[i])));
    return peak;
  }
  static size_t at_ms(unsigned ms) { return size_t(ms) * SpeakerSound::kSampleRate / 1000; }

  Machine machine_;
  IoBus& io_;
  KeptSound kept_;
};

TEST_F(SpeakerSoundTest, ToneHasThePitchAndLengthTheTimerAndPort61hGiveIt) {
  pass_ms(100);
  tone(2711);  // 1193182 / 2711 = 440.1 Hz
  io_.out8(0x61, io_.in8(0x61) | 0x03);
  pass_ms(500);
  io_.out8(0x61, io_.in8(0x61) & 0xFC);
  pass_ms(300);
  ASSERT_NEAR(double(kept_.samples.size()), double(at_ms(900)), 2);
  EXPECT_EQ(loudest(0, at_ms(100)), 0);
  // Two sign changes a period: 440 Hz for half a second, measured away from the edges.
  EXPECT_NEAR(crossings(at_ms(150), at_ms(550)), 2 * 440 * 0.4, 2);
  EXPECT_NEAR(loudest(at_ms(150), at_ms(550)), SpeakerSound::kAmplitude, SpeakerSound::kAmplitude / 10);
  // The filter lets the step at the end die away: silence after some tens of ms.
  EXPECT_LT(loudest(at_ms(800), at_ms(900)), 200);
}

TEST_F(SpeakerSoundTest, AToneAboveHearingIsSilenceAndFlippingBit1MakesClicks) {
  tone(1);  // what SOUND gives a frequency of 20 or less: a rest
  io_.out8(0x61, io_.in8(0x61) | 0x03);
  pass_ms(200);
  EXPECT_LT(loudest(at_ms(100), at_ms(200)), 200);
  // The gate closed, channel 2's output stays high: bit 1 alone moves the cone.
  io_.out8(0x61, 0);
  pass_ms(100);
  const size_t start = kept_.samples.size();
  for (int i = 0; i < 10; ++i) {
    io_.out8(0x61, 0x02);
    pass_ms(25);
    io_.out8(0x61, 0x00);
    pass_ms(25);
  }
  // A flip is a jump of twice the amplitude, over one sample or two when it falls inside one.
  int clicks = 0;
  bool jumping = false;
  for (size_t i = start; i < kept_.samples.size(); ++i) {
    const bool jump = std::abs(kept_.samples[i] - kept_.samples[i - 1]) > SpeakerSound::kAmplitude / 2;
    clicks += jump && !jumping;
    jumping = jump;
  }
  EXPECT_EQ(clicks, 20);  // each flip, up and down
}

}  // namespace
}  // namespace pc
