/*
 * Checks VARPTR at two levels, over one shared set of variables whose addresses are fixed by the
 * order they are declared in. The first test compares the bytes compiled for one variable of each
 * area, ending in the CALL to that area's routine. The second runs a compiled program and reads
 * the results from its memory.
 */
#include "compiler/varptr.h"

#include <gtest/gtest.h>

#include "compiler/testing/line_compiler.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

using testing::Bytes;
using testing::hex;
using testing::LineCompiler;

// A% at 05B4h, N%() at 05B6h, P% at 05BCh; F! at FloatArea 0, S$ at StringArea 0, R!() at
// ArrayArea paragraph 0.
constexpr std::string_view kSetup = "A%=0:DIM F!, S$, R!(3), N%(2):P%=0";

TEST(Varptr, CallsTheAddressRoutineOfTheVariablesArea) {
  namespace code = runtime::code;
  const struct {
    std::string text;
    std::string bytes;  // before the CALL and the store of P%
    std::uint16_t routine;
  } cases[] = {
      {"P%=VARPTR(A%)", "B8 B4 05", code::VariableAddressLowData},
      {"P%=VARPTR(N%(1))", "B8 01 00 D1 E0 05 B6 05", code::VariableAddressLowData},
      {"P%=VARPTR(F!)", "B8 00 00", code::VariableAddressFloat},
      {"P%=VARPTR(S$)", "B8 00 00", code::VariableAddressString},
      {"P%=VARPTR(R!(2))", "B8 02 00 B1 02 D3 E0 BA 00 00", code::VariableAddressArray},
  };
  for (const auto& test : cases) {
    LineCompiler compiler;
    compiler.compile(kSetup);
    // Taken after the setup is compiled, so that only the statement's own bytes are compared.
    const std::size_t before = compiler.code().size();
    compiler.compile(test.text);
    const Bytes code = compiler.code();
    // The statement ends in a 3-byte CALL and the 3-byte store A3 BC 05, so the CALL starts 6
    // bytes before the end; its displacement counts from the byte after it, call_at + 3.
    const std::uint16_t call_at = std::uint16_t(LineCompiler::kMainEntry + code.size() - 6);
    const std::uint16_t displacement = std::uint16_t(test.routine - (call_at + 3));
    EXPECT_CODE(
        hex(Bytes(code.begin() + std::ptrdiff_t(before), code.end())),
        test.bytes + " E8 " + hex(Bytes{std::uint8_t(displacement), std::uint8_t(displacement >> 8)}) + " A3 BC 05")
        << test.text;
  }
}

TEST(Varptr, GivesTheAddressFromTheDataSegment) {
  namespace state = runtime::state;
  LineCompiler compiler;
  compiler.compile(kSetup);
  // V1% to V5% first appear here, so they follow P% at 05BEh, two bytes apart.
  compiler.compile("V1%=VARPTR(A%):V2%=VARPTR(N%(2)):V3%=VARPTR(F!):V4%=VARPTR(S$):V5%=VARPTR(R!(3))");
  auto run = compiler.run();
  ASSERT_TRUE(run->exited()) << run->result().message;
  const std::uint16_t data = run->state().segment();
  // The areas lie within 64 KB of the data segment in this small program.
  auto from_data = [&](std::uint16_t segment_field, std::uint16_t offset) {
    // A paragraph is 16 bytes: an area 100h paragraphs above the data segment gives 1000h plus the
    // offset. From 800h paragraphs up the word reads as negative, hence the signed cast.
    return std::int16_t(std::uint16_t((LineCompiler::integer_at(*run, segment_field) - data) * 16 + offset));
  };
  EXPECT_EQ(LineCompiler::integer_at(*run, 0x05BE), 0x05B4);
  EXPECT_EQ(LineCompiler::integer_at(*run, 0x05C0), 0x05B6 + 4);
  EXPECT_EQ(LineCompiler::integer_at(*run, 0x05C2), from_data(state::floatAreaSegment, 0));
  EXPECT_EQ(LineCompiler::integer_at(*run, 0x05C4), from_data(state::stringAreaSegment, 0));
  // Element 3 of 4-byte singles lies 12 bytes in.
  EXPECT_EQ(LineCompiler::integer_at(*run, 0x05C6), from_data(state::arrayAreaSegment, 12));
  EXPECT_EQ(std::uint16_t(LineCompiler::integer_at(*run, state::varSegment)), data);
}

}  // namespace
}  // namespace torvik::compiler
