// The compiler's readers of number text against the run-time's on the same texts, in the
// emulated PC: read_float_constant as ParseFloat (the double bit for bit, the characters
// used) and read_integer as ParseInteger.
#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>
#include <vector>

#include "compiler/float_constant.h"
#include "compiler/number_text.h"
#include "runtime/testing/frame_material.h"
#include "runtime/testing/image_run.h"

namespace torvik::compiler {
namespace {

// The span only views the string's characters, so the text must outlive it.
std::span<const std::uint8_t> bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// What one run-time reader left: A, SI, AX.
struct RuntimeRead {
  double value = 0;  // A as a double (from its software form, or its 8087 form)
  // Characters used, counted from the start of the number buffer.
  std::size_t length = 0;
  std::uint16_t ax = 0;
  // Stays true with an 8087, where A is already a double and has no extra bits to lose.
  bool exact = true;  // A's mantissa holds no more than a double's bits
};

// `reader` on each text, copied to the number buffer; with an 8087 A holds a double.
std::vector<RuntimeRead> runtime_reads(std::uint16_t reader, const std::vector<std::string>& texts, bool fpu = false) {
  // Each text gets one 15-byte record: A at offset 0, SI at 11, AX at 13. The record size must
  // match the offsets used both in the generated code and in the decoding below.
  constexpr std::size_t kResult = 15;  // A's first 11 bytes, SI, AX
  using runtime::Word;
  // The records come first and the code starts behind the last one, so the code's origin depends
  // on the number of texts.
  const auto result_at = [](std::size_t i) { return std::uint16_t(runtime::frame_material::main_entry(kResult * i)); };
  runtime::MachineCode code(result_at(texts.size()));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string& text = texts[i];
    // The loop runs to j == size on purpose: it also stores the terminating zero, which separates
    // a short text from the remains of a longer one before it.
    for (std::size_t j = 0; j <= text.size(); ++j)  // mov byte [numberBuffer + j], character
      code.raw({0xC6, 0x06}).word(std::uint16_t(runtime::state::numberBuffer + j)).raw({std::uint8_t(text.c_str()[j])});
    code.mov(Word::si, runtime::state::numberBuffer).call(reader);
    // SI and AX are saved before anything else, since the copy of A below needs SI for its source.
    // The CS prefix is needed because the records lie in the code segment.
    code.raw({0x2E, 0x89, 0x36}).word(result_at(i) + 11);  // mov [cs:result + 11], si
    code.raw({0x2E, 0xA3}).word(result_at(i) + 13);        // mov [cs:result + 13], ax
    // MOVSB writes through ES, so ES is pointed at the code segment for the copy and set back to
    // DS before the next reader call.
    code.raw({0x0E, 0x07}).mov(Word::di, result_at(i)).mov(Word::si, runtime::state::floatAccumulator);
    code.mov(Word::cx, 11).raw({0xF3, 0xA4, 0x1E, 0x07});  // push cs; pop es; rep movsb; push ds; pop es
  }
  code.ret();
  const std::vector<std::uint8_t> results(kResult * texts.size());
  runtime::ImageRunOptions options;
  options.machine.fpu = fpu;
  runtime::ImageRun run(runtime::CodeImage(runtime::frame_material::material_of(code, results), {}), options);
  // An ASSERT cannot be used here, as it returns without a value; the callers check the number of
  // reads instead.
  EXPECT_TRUE(run.exited()) << run.result().message;
  std::vector<RuntimeRead> reads;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::uint16_t at = result_at(i);
    // The software form is a byte with the sign in its top bit, a 16-bit exponent and a 64-bit
    // mantissa, low byte first. With an 8087 the same last eight bytes are the double itself.
    const int exponent = run.code_word(at + 1);
    std::uint64_t mantissa = 0;
    for (int b = 7; b >= 0; --b) mantissa = mantissa << 8 | run.code_byte(std::uint16_t(at + 3 + b));
    std::uint64_t bits = fpu ? mantissa : 0;
    // The exponent is rebiased from 3FFFh to 1023, and the mantissa loses its low 11 bits and its
    // explicit leading one. For 2.5, exponent 4000h becomes 1024 and mantissa A000000000000000h
    // leaves 0004000000000000h, giving 4004000000000000h. An exponent of 0 means zero, and its
    // sign is dropped.
    if (!fpu && exponent != 0)
      bits = std::uint64_t(run.code_byte(at) >> 7) << 63 | std::uint64_t(exponent - 0x3FFF + 1023) << 52 |
             (mantissa >> 11 & ((std::uint64_t(1) << 52) - 1));
    reads.push_back({std::bit_cast<double>(bits), std::size_t(run.code_word(at + 11) - runtime::state::numberBuffer),
                     run.code_word(at + 13), fpu || (mantissa & 0x7FF) == 0});
  }
  return reads;
}

TEST(RuntimeReaders, FloatingTextsReadBitForBitAlike) {
  // Among the edge cases, 9007199254740993 is 2^53 + 1, halfway between two doubles, and
  // 18446744073709551616 is 2^64, one more than 64 bits hold.
  std::vector<std::string> texts = {".5",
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
                                    "9007199254740993",
                                    "18446744073709551616",
                                    "0.000000000000000000000000000001",
                                    "1D-5",
                                    "  12.5E1xyz",
                                    "2e - 1 0 !",
                                    "1E400",
                                    "-1e999",
                                    "1e-400",
                                    "1E65535",
                                    "abc",
                                    " -x",
                                    "7E",
                                    "1.7976931348623159E308",
                                    "&H10",
                                    "1.5#",
                                    "1.2.3",
                                    "-0"};
  // The fixed seed and plain remainders give the same texts on every run; the standard's
  // distributions may differ between libraries.
  std::mt19937 random(7);
  for (int i = 0; i < 150; ++i) {
    std::string text = random() % 2 ? "-" : "";
    for (int digits = int(random() % 24) + 1; digits > 0; --digits) text += char('0' + random() % 10);
    // The position runs from 1 to the size, so the point never precedes a sign: "-12" can become
    // "-.12", "-1.2" or "-12.". The exponent is added afterwards, which keeps the point among the
    // digits.
    text.insert(random() % text.size() + 1, ".");
    text += "e" + std::to_string(int(random() % 660) - 330);
    texts.push_back(text);
  }
  for (const bool fpu : {false, true}) {
    SCOPED_TRACE(fpu ? "ParseFloat with the 8087" : "SoftParseFloat");
    // The flag must select both the routine and the machine, because it also decides how A is
    // decoded.
    const std::vector<RuntimeRead> reads =
        runtime_reads(fpu ? runtime::code::ParseFloat : runtime::code::SoftParseFloat, texts, fpu);
    ASSERT_EQ(reads.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const FloatConstant constant = read_float_constant(bytes(texts[i]));
      // Comparing bits rather than values allows no rounding difference and tells -0 from 0.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(reads[i].value), std::bit_cast<std::uint64_t>(constant.value)) << texts[i];
      EXPECT_EQ(reads[i].length, constant.length) << texts[i];
      EXPECT_TRUE(reads[i].exact) << texts[i];
    }
  }
}

TEST(RuntimeReaders, IntegerTextsReadAlike) {
  // 70000 and &H12345 exceed 16 bits, so the readers must agree on overflow too; &o18 and &h1g
  // contain a character outside their base.
  const std::vector<std::string> texts = {"  42,", "1 2 3x", "-7",     "+7",   "70000",  "&HFFFF",
                                          "&h1g",  "&1F",    "&X101 ", "&o17", "&o18",   "&H12345",
                                          "&",     "&Z",     "abc",    "- 5",  "-32768", "&x2"};
  // Only AX and the length matter here; whatever A holds is decoded as well but ignored.
  const std::vector<RuntimeRead> reads = runtime_reads(runtime::code::ParseInteger, texts);
  ASSERT_EQ(reads.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const IntegerRead read = read_integer(bytes(texts[i]));
    EXPECT_EQ(reads[i].ax, read.value) << texts[i];
    EXPECT_EQ(reads[i].length, read.length) << texts[i];
  }
}

}  // namespace
}  // namespace torvik::compiler
