// SWAP's exchanges outside the data segment: exactly the bytes of the kind change
// places, in the FloatArea, the StringArea and the ArrayArea (elements above 64 KB).
#include <gtest/gtest.h>

#include <vector>

#include "runtime/testing/frame_material.h"
#include "runtime/testing/image_run.h"

namespace torvik::runtime {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A variable: paragraph (elements: relative to the ArrayArea) and offset.
struct Place {
  std::uint16_t paragraph, offset;
};

// The bytes at the place in the area whose segment the State field holds.
void poke(MachineCode& code, std::uint16_t segment_field, Place place, const Bytes& bytes) {
  code.raw({0xA1}).word(segment_field);                  // mov ax, [field]
  code.raw({0x05}).word(place.paragraph);                // add ax, paragraph
  code.raw({0x8E, 0xC0});                                // mov es, ax
  for (std::size_t i = 0; i < bytes.size(); ++i)         // mov byte [es:offset + i], value
    code.raw({0x26, 0xC6, 0x06}).word(std::uint16_t(place.offset + i)).raw({bytes[i]});
  code.raw({0x1E, 0x07});                                // push ds; pop es
}

TEST(Exchange, EachKindExchangesItsBytes) {
  const Bytes eight = {1, 2, 3, 4, 5, 6, 7, 8, 0xEE};
  const Bytes other = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0xEE};
  const Bytes short_string = {2, 'A', 'B', 0, 0, 0xEE};
  const Bytes long_string = {4, 'W', 'X', 'Y', 'Z', 0xEE};
  struct {
    const char* what;
    std::uint16_t entry;
    std::uint16_t segment_field;
    Place first, second;
    Bytes first_bytes, second_bytes, first_after, second_after;
  } const cases[] = {
      {"singles", code::ExchangeSingles, state::floatAreaSegment, {0, 0}, {0, 0x10}, eight, other,
       {0x11, 0x12, 0x13, 0x14, 5, 6, 7, 8, 0xEE}, {1, 2, 3, 4, 0x15, 0x16, 0x17, 0x18, 0xEE}},
      {"doubles", code::ExchangeDoubles, state::floatAreaSegment, {0, 0x20}, {0, 0x08}, eight, other, other, eight},
      {"single elements", code::ExchangeSingleElements, state::arrayAreaSegment, {1, 0}, {0x1001, 2}, eight, other,
       {0x11, 0x12, 0x13, 0x14, 5, 6, 7, 8, 0xEE}, {1, 2, 3, 4, 0x15, 0x16, 0x17, 0x18, 0xEE}},
      {"double elements", code::ExchangeDoubleElements, state::arrayAreaSegment, {0x1001, 2}, {3, 0}, eight, other,
       other, eight},
      {"strings", code::ExchangeStrings, state::stringAreaSegment, {0, 0}, {0, 0x100}, short_string, long_string,
       long_string, short_string},
      {"string elements, the longer first", code::ExchangeStringElements, state::arrayAreaSegment, {0x1200, 0x10},
       {5, 0}, long_string, short_string, short_string, long_string},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MachineCode code(frame_material::main_entry());
    poke(code, c.segment_field, c.first, c.first_bytes);
    poke(code, c.segment_field, c.second, c.second_bytes);
    code.mov(Word::si, c.first.offset).mov(Word::ax, c.second.offset);
    code.mov(Word::bx, c.first.paragraph).mov(Word::dx, c.second.paragraph).call(c.entry).ret();
    const CompiledMaterial material = frame_material::material_of(code);
    ProgramLayout layout;
    layout.float_area_size = 0x40;
    layout.string_area_size = 0x200;
    layout.array_area_paragraphs = 0x1300;
    ImageRun run(CodeImage(material, layout));
    ASSERT_TRUE(run.exited()) << run.result().message;
    const pc::Memory& memory = run.machine().memory();
    const std::uint16_t segment = run.state().get(WordField{c.segment_field});
    auto bytes_at = [&](Place place, std::size_t count) {
      Bytes bytes;
      for (std::size_t i = 0; i < count; ++i)
        bytes.push_back(memory.read8(pc::linear_address(std::uint16_t(segment + place.paragraph), 0) + place.offset + i));
      return bytes;
    };
    EXPECT_EQ(bytes_at(c.first, c.first_after.size()), c.first_after);
    EXPECT_EQ(bytes_at(c.second, c.second_after.size()), c.second_after);
  }
}

}  // namespace
}  // namespace torvik::runtime
