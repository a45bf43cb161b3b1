// VARPTR's entries: each area's offset made relative to the data segment while the
// variable ends within 64 KB of it, kept with its own segment beyond.
#include <gtest/gtest.h>

#include "runtime/testing/frame_material.h"
#include "runtime/testing/image_run.h"

namespace torvik::runtime {
namespace {

constexpr std::uint16_t kResults = format::kRuntimeStateSize + 4 * format::kFileControlBlockSize;
constexpr WordField kVarSegment{state::varSegment};

TEST(VarPtr, OffsetAndSegmentOfEachArea) {
  ProgramLayout layout;
  layout.low_data_size = kResults + 0x40;
  layout.float_area_size = 0x30;
  layout.string_area_size = 0x200;
  layout.array_area_paragraphs = 0x2000;
  // Paragraphs from the data segment to each area.
  const std::uint16_t to_float = std::uint16_t(paragraphs(layout.low_data_size));
  const std::uint16_t to_string = std::uint16_t(to_float + 3);
  const std::uint16_t to_array = std::uint16_t(to_string + 0x20);
  // The element paragraph whose offset 1 ends exactly 1000h paragraphs above the data segment.
  const std::uint16_t edge = std::uint16_t(0x1000 - 1 - to_array);
  struct Case {
    const char* what;
    std::uint16_t entry;
    std::uint16_t offset, element;  // AX, DX
    bool far;                       // the result keeps the area's segment
    std::uint16_t area;             // paragraphs from the data segment to the variable's segment
  } const cases[] = {
      {"integer", code::VariableAddressLowData, 0x05B4, 0, false, 0},
      {"single", code::VariableAddressFloat, 0x0010, 0, false, to_float},
      {"string", code::VariableAddressString, 0x0101, 0, false, to_string},
      {"element near the data", code::VariableAddressArray, 0x0008, 2, false, std::uint16_t(to_array + 2)},
      {"element ending 1 paragraph below 64 KB", code::VariableAddressArray, 0x0000, edge, false,
       std::uint16_t(to_array + edge)},
      {"element ending at 64 KB", code::VariableAddressArray, 0x0001, edge, true, std::uint16_t(to_array + edge)},
      {"element far above", code::VariableAddressArray, 0x0123, 0x1800, true, std::uint16_t(to_array + 0x1800)},
  };
  MachineCode code(frame_material::main_entry());
  std::uint16_t result = kResults;
  for (const Case& c : cases) {
    code.mov(Word::ax, c.offset).mov(Word::dx, c.element).call(c.entry);
    code.raw({0xA3}).word(result);                             // mov [result], ax
    code.raw({0xA1}).word(state::varSegment);                  // mov ax, [varSegment]
    code.raw({0xA3}).word(std::uint16_t(result + 2));          // mov [result + 2], ax
    result = std::uint16_t(result + 4);
  }
  code.ret();
  const CompiledMaterial material = frame_material::material_of(code);
  ImageRun run(CodeImage(material, layout));
  ASSERT_TRUE(run.exited()) << run.result().message;
  RuntimeStateView state = run.state();
  const std::uint16_t ds = state.get(field::dataSegment);
  result = kResults;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::uint16_t offset = state.get(WordField{result});
    const std::uint16_t segment = state.get(WordField{std::uint16_t(result + 2)});
    if (c.far) {
      EXPECT_EQ(offset, c.offset);
      EXPECT_EQ(segment, ds + c.area);
    } else {
      EXPECT_EQ(offset, std::uint16_t(c.offset + 16 * c.area));
      EXPECT_EQ(segment, ds);
    }
    result = std::uint16_t(result + 4);
  }
  EXPECT_EQ(state.get(kVarSegment), ds + to_array + 0x1800);  // the last one's
}

}  // namespace
}  // namespace torvik::runtime
