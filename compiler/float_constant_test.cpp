#include "compiler/float_constant.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "runtime/testing/frame_material.h"
#include "runtime/testing/image_run.h"

namespace torvik::compiler {
namespace {

std::span<const std::uint8_t> bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

FloatConstant read(const std::string& text) { return read_float_constant(bytes(text)); }

// Texts whose nearest double strtod gives: the halves and tenths the old scaling missed,
// ties, the ends of the range, more digits than 64 bits hold.
const std::vector<std::string> kNearestTexts = {".5",
                                                "2.5",
                                                ".1",
                                                "1234.5",
                                                "-.25",
                                                ".05",
                                                "1E20",
                                                "1e-300",
                                                "123456789012345678901234",
                                                "1.7976931348623157E308",
                                                "2.2250738585072014E-308",
                                                "-1.25",
                                                "0.3",
                                                "2.4999999999999996",
                                                "1E15",
                                                "1E16",
                                                ".01",
                                                "3.14159",
                                                "999.999",
                                                "9007199254740993",
                                                "9007199254740995",
                                                "18446744073709551615",
                                                "18446744073709551616",
                                                "36893488147419103232",
                                                "0.000000000000000000000000000001",
                                                "1D-5",
                                                "4.35E+2",
                                                "1E23",
                                                "8.98846567431158E307",
                                                "1e308",
                                                "5e-308",
                                                "12345678901234567890.5",
                                                "00000000000000000000001.5",
                                                "1.00000000000000011102230246251565404236316680908203125",
                                                "6.02214076e23",
                                                "+17",
                                                "1E 1 2"};

TEST(FloatConstant, ReadsTheNearestDouble) {
  for (const std::string& text : kNearestTexts) {
    std::string plain;  // strtod reads no blanks within the exponent, no D
    for (char c : text)
      if (c != ' ') plain += (c | 0x20) == 'd' ? 'e' : c;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(read(text).value),
              std::bit_cast<std::uint64_t>(std::strtod(plain.c_str(), nullptr)))
        << text;
  }
}

TEST(FloatConstant, RandomTextsReadTheNearestDouble) {
  std::mt19937 random(13);
  for (int i = 0; i < 20000; ++i) {
    std::string text = std::to_string(random() % 10);
    for (int digits = int(random() % 20); digits > 0; --digits) text += char('0' + random() % 10);
    text += "E" + std::to_string(int(random() % 630) - 320);
    const double nearest = std::strtod(text.c_str(), nullptr);
    if (std::isinf(nearest) || (nearest != 0 && std::abs(nearest) < DBL_MIN)) continue;  // ranges apart
    ASSERT_EQ(read(text).value, nearest) << text;
  }
}

TEST(FloatConstant, CharactersTakenAndTheEndsOfTheRange) {
  const struct {
    std::string text;
    double value;
    std::size_t length;
  } cases[] = {
      {"  12.5E1xyz", 125, 8},
      {"1 2", 1, 1},
      {"1.2.3", 1.23, 5},
      {"3D1,", 30, 3},
      {"2e - 1 0 !", 2e-10, 9},
      {"7E", 7, 2},
      {"abc", 0, 0},
      {" -x", 0, 2},
      {"000", 0, 3},
      {"1E400", DBL_MAX, 5},
      {"-1e999", -DBL_MAX, 6},
      {"1e-400", 0, 6},
      {"4.9E-324", 0, 8},
      {"1E65535", .1, 7},
      {"1.79769313486231581E308", DBL_MAX, 23},
      {"1.7976931348623159E308", DBL_MAX, 22},
      {"-0", 0, 2},
  };
  for (const auto& c : cases) {
    const FloatConstant constant = read(c.text);
    EXPECT_EQ(constant.value, c.value) << c.text;
    EXPECT_EQ(std::signbit(constant.value), std::signbit(c.value)) << c.text;
    EXPECT_EQ(constant.length, c.length) << c.text;
  }
}

// The run-time's ParseFloat on each text (copied to the number buffer): A's first 11 bytes
// and where SI stopped, as the double they hold and the characters used.
std::vector<FloatConstant> runtime_reads(const std::vector<std::string>& texts) {
  constexpr std::size_t kResult = 13;  // A's sign, exponent, mantissa, then SI
  using runtime::Word;
  runtime::MachineCode code(runtime::frame_material::main_entry(kResult * texts.size()));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string& text = texts[i];
    for (std::size_t j = 0; j <= text.size(); ++j)  // mov byte [numberBuffer + j], character
      code.raw({0xC6, 0x06}).word(std::uint16_t(runtime::state::numberBuffer + j)).raw({std::uint8_t(text.c_str()[j])});
    code.mov(Word::si, runtime::state::numberBuffer).call(runtime::code::SoftParseFloat);
    const std::uint16_t result = std::uint16_t(runtime::format::kGeneratedCodeStart + 2 + kResult * i);
    code.raw({0x2E, 0x89, 0x36}).word(result + 11);  // mov [cs:result + 11], si
    code.raw({0x0E, 0x07}).mov(Word::di, result).mov(Word::si, runtime::state::floatAccumulator);
    code.mov(Word::cx, 11).raw({0xF3, 0xA4});  // push cs; pop es; rep movsb
    code.raw({0x1E, 0x07});                    // push ds; pop es
  }
  code.ret();
  const std::vector<std::uint8_t> results(kResult * texts.size());
  runtime::ImageRun run(runtime::CodeImage(runtime::frame_material::material_of(code, results), {}));
  EXPECT_TRUE(run.exited()) << run.result().message;
  std::vector<FloatConstant> reads;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::uint16_t at = std::uint16_t(runtime::format::kGeneratedCodeStart + 2 + kResult * i);
    const int exponent = run.code_word(at + 1);
    std::uint64_t mantissa = 0;
    for (int b = 7; b >= 0; --b) mantissa = mantissa << 8 | run.code_byte(std::uint16_t(at + 3 + b));
    EXPECT_EQ(mantissa & 0x7FF, 0u) << texts[i] << ": more than a double's bits";
    std::uint64_t bits = 0;
    if (exponent != 0)
      bits = std::uint64_t(run.code_byte(at) >> 7) << 63 | std::uint64_t(exponent - 0x3FFF + 1023) << 52 |
             (mantissa >> 11 & ((std::uint64_t(1) << 52) - 1));
    reads.push_back({std::bit_cast<double>(bits), std::size_t(run.code_word(at + 11) - runtime::state::numberBuffer)});
  }
  return reads;
}

TEST(FloatConstant, TheRuntimeReadsEachTextBitForBitAlike) {
  std::vector<std::string> texts = kNearestTexts;
  for (const char* text : {"  12.5E1xyz", "2e - 1 0 !", "1E400", "-1e999", "1e-400", "1E65535", "abc", " -x", "7E",
                           "1.7976931348623159E308", "&H10", "1.5#"})
    texts.push_back(text);
  std::mt19937 random(7);
  for (int i = 0; i < 150; ++i) {
    std::string text = random() % 2 ? "-" : "";
    for (int digits = int(random() % 24) + 1; digits > 0; --digits) text += char('0' + random() % 10);
    text.insert(random() % text.size() + 1, ".");
    text += "e" + std::to_string(int(random() % 660) - 330);
    texts.push_back(text);
  }
  const std::vector<FloatConstant> reads = runtime_reads(texts);
  ASSERT_EQ(reads.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const FloatConstant constant = read(texts[i]);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(reads[i].value), std::bit_cast<std::uint64_t>(constant.value)) << texts[i];
    EXPECT_EQ(reads[i].length, constant.length) << texts[i];
  }
}

}  // namespace
}  // namespace torvik::compiler
