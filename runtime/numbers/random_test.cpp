// The random generator: RANDOMIZE n fixes the sequence, which follows the generator's
// step exactly (modelled here from its description), and RND, MAYBE and the clock seed
// are built on that step.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/testing/routine_calls.h"

namespace torvik::runtime {
namespace {

// The generator's 24 bits of state and one step of it.
struct Generator {
  std::uint16_t w;
  std::uint8_t x;
  std::uint16_t next() {
    const unsigned carry = w >> 15;
    w = std::uint16_t(w << 1);
    unsigned nine = carry << 8 | x;  // (c, X), rotated right twice
    for (int i = 0; i < 2; ++i) nine = (nine >> 1) | (nine & 1) << 8;
    x = std::uint8_t(nine);
    if ((nine >> 8) == 0) --w;
    x = std::uint8_t(~x ^ (w >> 8));
    const std::uint8_t high = std::uint8_t(w >> 8);
    w = std::uint16_t(x << 8 | (w & 0xFF));  // X and W's high byte change places
    x = high;
    w = std::uint16_t(w << 8 | w >> 8);  // then W's two bytes
    return w;
  }
};

TEST(Random, TheModelGivesTheKnownStartOfRandomize1) {
  Generator g{1, 0};
  const std::vector<std::uint16_t> expected = {0x01FF, 0xFDFC, 0xF8C4, 0x88F0, 0xDF12, 0x2385};
  for (std::uint16_t w : expected) EXPECT_EQ(g.next(), w);
}

TEST(Random, RandomizeFixesTheSequence) {
  const std::uint16_t seeds[] = {1, 0, 0x8000, 0xFFFF, 12345};
  constexpr int kSteps = 40;
  RoutineCalls calls(std::size(seeds) * kSteps);
  for (std::uint16_t seed : seeds) {
    calls.code().mov(Word::ax, seed).call(code::Randomize);
    for (int i = 0; i < kSteps; ++i) calls.call(code::NextRandomWord);
  }
  const auto returned = calls.run();
  ASSERT_EQ(returned.size(), std::size(seeds) * kSteps);
  for (std::size_t s = 0; s < std::size(seeds); ++s) {
    Generator g{seeds[s], 0};
    for (int i = 0; i < kSteps; ++i) ASSERT_EQ(returned[s * kSteps + i].ax, g.next()) << seeds[s] << " step " << i;
  }
}

TEST(Random, RndAndMaybe) {
  RoutineCalls calls(40);
  calls.code().mov(Word::ax, 1).call(code::Randomize);
  // RANDOMIZE 1: RND(10) x 6, RND(1), RND(-1) (65535 unsigned), RND(32767), MAYBE x 8.
  const std::uint16_t arguments[] = {10, 10, 10, 10, 10, 10, 1, 0xFFFF, 32767};
  for (std::uint16_t n : arguments) calls.call(code::Random, {{Word::ax, n}, {Word::dx, 0x5A5A}});
  for (int i = 0; i < 8; ++i) calls.call(code::Maybe);
  const auto returned = calls.run();
  ASSERT_EQ(returned.size(), std::size(arguments) + 8);
  EXPECT_EQ(returned[0].ax, 2);  // (01FFh AND 7FFFh) MOD 10 + 1, by hand
  EXPECT_EQ(returned[1].ax, 3);  // 7DFCh = 32252
  Generator g{1, 0};
  for (std::size_t i = 0; i < std::size(arguments); ++i) {
    EXPECT_EQ(returned[i].ax, (g.next() & 0x7FFF) % arguments[i] + 1) << i;
    EXPECT_EQ(returned[i].dx, 0x5A5A) << "RND keeps DX";
  }
  for (std::size_t i = std::size(arguments); i < returned.size(); ++i)
    EXPECT_EQ(returned[i].ax, (g.next() & 1) ? 0xFFFF : 0) << i;
}

// RANDOMIZE without an argument: W = the DOS time (read here just before and after),
// then one step; X is cleared first by a RANDOMIZE 0.
TEST(Random, ClockSeedTakesTheDosTimeAndSteps) {
  RoutineCalls calls(3);
  calls.code().mov(Word::ax, 0).call(code::Randomize);
  calls.call(code::UsrIdentity, {{Word::ax, 0x2C00}}, {0xCD, 0x21});  // int 21h: DX = time
  calls.call(code::RandomizeFromClock);
  calls.call(code::UsrIdentity, {{Word::ax, 0x2C00}}, {0xCD, 0x21});
  const auto returned = calls.run();
  ASSERT_EQ(returned.size(), 3u);
  Generator before{returned[0].dx, 0}, after{returned[2].dx, 0};
  const std::uint16_t w = returned[1].ax;
  EXPECT_TRUE(w == before.next() || w == after.next()) << std::hex << w;
}

// Start-up seeds from the clock the same way: the first word a program draws is two
// steps from X = 0 and the DOS time of start-up, a little before the time it reads.
TEST(Random, StartUpSeedsFromTheDosTime) {
  RoutineCalls calls(2);
  calls.call(code::UsrIdentity, {{Word::ax, 0x2C00}}, {0xCD, 0x21});
  calls.call(code::NextRandomWord);
  const auto returned = calls.run();
  ASSERT_EQ(returned.size(), 2u);
  const int now = (returned[0].dx >> 8) * 100 + (returned[0].dx & 0xFF);
  bool found = false;
  for (int earlier = now; earlier > now - 50 && !found; --earlier) {
    const int t = (earlier + 6000) % 6000;
    Generator g{std::uint16_t((t / 100) << 8 | t % 100), 0};
    g.next();
    found = g.next() == returned[1].ax;
  }
  EXPECT_TRUE(found) << std::hex << returned[1].ax << " at " << returned[0].dx;
}

}  // namespace
}  // namespace torvik::runtime
