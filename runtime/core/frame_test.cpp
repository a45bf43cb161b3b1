// The frame of the run-time library at work: test images started as a .COM in the
// emulated PC, and a hosted start far-called as the Workspace calls it.
#include <gtest/gtest.h>

#include "frontend/headless/screen_dump.h"
#include "platform/cpu/cpu.h"
#include "platform/devices/video/video.h"
#include "platform/memory/memory.h"
#include "runtime/testing/frame_material.h"
#include "runtime/testing/image_run.h"
#include "runtime/testing/machine_code.h"

namespace torvik::runtime {
namespace {

constexpr std::uint16_t kMaterialStart = format::kGeneratedCodeStart;
constexpr std::uint16_t kBiosModeByte = 0x449;  // BIOS data area, segment 0

// An empty DataTable, `data` (variables of the test in the code segment), then the code.
struct TestProgram {
  std::vector<std::uint8_t> data;
  MachineCode code;
  explicit TestProgram(std::vector<std::uint8_t> variables = {})
      : data(std::move(variables)), code(frame_material::main_entry(data.size())) {}
  std::uint16_t variable(std::size_t index) const { return std::uint16_t(kMaterialStart + 2 + index); }
  CodeImage image(const ProgramLayout& layout = {}) const {
    return CodeImage(frame_material::material_of(code, data), layout);
  }
};

TEST(Frame, PrintsThroughTheConsoleSlotAndEndsWithTheExitCode) {
  TestProgram program;
  program.code.print("FRAME OK").mov(Word::ax, 42).jmp(code::EndWithExitCode);
  ImageRun run(program.image());
  ASSERT_TRUE(run.exited()) << run.result().message;
  EXPECT_EQ(run.exit_code(), 42);
  EXPECT_EQ(run.screen_line(0), "FRAME OK");
}

TEST(Frame, EndForms) {
  struct {
    const char* what;
    bool set_40_columns;
    std::optional<std::uint16_t> end_value;  // END = n; none: the last line returns
    int exit_code;
    std::uint8_t final_bios_mode;
  } const cases[] = {
      {"the last line returns", false, std::nullopt, 0, 3},
      {"END = 44 keeps the mode", true, 44, 44, 1},
      {"END = 300 exits with 44 and restores the start-up mode", true, 300, 44, 3},
      {"END = 0", false, 0, 0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestProgram program;
    if (c.set_40_columns) program.code.mov(Word::ax, 0x0001).interrupt(0x10);
    if (c.end_value) program.code.mov(Word::ax, *c.end_value).call(code::EndWithExitCode);
    else program.code.ret();
    ImageRun run(program.image());
    ASSERT_TRUE(run.exited()) << run.result().message;
    EXPECT_EQ(run.exit_code(), c.exit_code);
    EXPECT_EQ(run.machine().memory().read8(kBiosModeByte), c.final_bios_mode);
  }
}

TEST(Frame, EndStatementEndsWithTheExitCodeField) {
  TestProgram program;
  program.code.raw({0x2E, 0xC6, 0x06}).word(code::exitCode).raw({7});  // mov byte [cs:exitCode], 7
  program.code.call(code::EndStatement).print("NOT REACHED");
  ImageRun run(program.image());
  ASSERT_TRUE(run.exited());
  EXPECT_EQ(run.exit_code(), 7);
  EXPECT_EQ(run.screen_line(0), "");
}

TEST(Frame, StartUpSetsUpTheMemoryMapAndTheRuntimeState) {
  ProgramLayout layout;
  layout.file_buffers = 3;
  layout.low_data_size = 0x038C + 3 * 0x8A + 0x40;
  layout.float_area_size = 0x21;
  layout.string_area_size = 0x300;
  layout.array_area_paragraphs = 0x1234;
  layout.console_options = 1;
  layout.printer_width = 79;
  layout.line_width = 39;
  TestProgram program;
  program.code.ret();
  ImageRun run(program.image(layout));
  ASSERT_TRUE(run.exited());
  EXPECT_EQ(run.exit_code(), 0);

  RuntimeStateView state = run.state();
  const std::uint16_t ds = std::uint16_t(run.psp_segment() + 0x614);  // code ends at 6138h
  EXPECT_EQ(state.get(field::dataSegment), ds);
  EXPECT_EQ(run.code_word(code::standaloneDataParagraphs), ds);  // holds the data segment from now on
  EXPECT_EQ(state.get(field::floatAreaSegment), ds + paragraphs(layout.low_data_size));
  EXPECT_EQ(state.get(field::stringAreaSegment), state.get(field::floatAreaSegment) + 3);
  EXPECT_EQ(state.get(field::arrayAreaSegment), state.get(field::stringAreaSegment) + 0x30);
  const std::uint16_t stack = state.get(field::arrayAreaSegment) + 0x1234;
  EXPECT_EQ(state.get(field::indexAreaSegment), stack + 0x60);
  EXPECT_EQ(state.get(field::indexAreaSize), 1024);
  // The far return into the stand-alone start: CS and the instruction after the call.
  EXPECT_EQ(state.get(field::callerSegment), run.psp_segment());
  EXPECT_EQ(state.get(field::callerOffset), code::StandaloneExit);
  // The block ends one paragraph past the INDEX$ list; the rest of 640 KB is free.
  const unsigned block_end = stack + 0x60 + 1024 / 16 + 1;
  EXPECT_EQ(state.get(field::freeKilobytes), 640 - (block_end + 63) / 64);

  const struct {
    const char* name;
    ByteField field;
    std::uint8_t expected;
  } bytes[] = {
      {"first template byte", ByteField{state::consoleTemplateStart}, 0x41},
      {"fileWidth", field::fileWidth, 0xFF},
      {"printerWidth", field::printerWidth, 79},
      {"lineWidth", field::lineWidth, 39},
      {"outputDevice", field::outputDevice, 0},
      {"consoleOptions", field::consoleOptions, 1},
      {"windowLeft", field::windowLeft, 0},
      {"windowTop", field::windowTop, 0},
      {"windowRight", field::windowRight, 79},
      {"windowBottom", field::windowBottom, 24},
      {"pageLastLine", field::pageLastLine, 0xFF},
      {"pageLength", field::pageLength, 66},
      {"startMode", field::startMode, 3},
  };
  for (const auto& b : bytes) EXPECT_EQ(state.get(b.field), b.expected) << b.name;
  EXPECT_EQ(state.get(field::dataReadPointer), format::kGeneratedCodeStart);
  EXPECT_EQ(state.get(field::keyTextEnd), 0);
  EXPECT_EQ(run.code_word(code::lastTracedLine), 0xFFFF);
  EXPECT_EQ(run.code_word(code::keyDispatchSwitch), 0);
  for (unsigned file = 1; file <= 3; ++file) EXPECT_EQ(state.file_status(file), 0) << file;
}

TEST(Frame, IndexAreaShrinksToTheMemoryLeft) {
  ProgramLayout layout;
  layout.array_area_paragraphs = 0x4000;
  layout.index_area_size = 0x8000;
  TestProgram program;
  program.code.ret();
  const CodeImage image = program.image(layout);
  ImageRun roomy(image);
  ASSERT_TRUE(roomy.exited());
  EXPECT_EQ(roomy.state().get(field::indexAreaSize), 0x8000);
  // Two whole kilobytes above the start of the list.
  const unsigned list_start = roomy.state().get(field::indexAreaSegment);
  ImageRunOptions options;
  options.machine.memory_kb = list_start / 64 + 1 + 2;
  ImageRun tight(image, options);
  ASSERT_TRUE(tight.exited());
  ASSERT_EQ(tight.psp_segment(), roomy.psp_segment());
  EXPECT_EQ(tight.state().get(field::indexAreaSize), 2048);
  EXPECT_EQ(tight.state().get(field::freeKilobytes), 0);
}

TEST(Frame, StandaloneStartRefusesWhatDoesNotFit) {
  struct {
    const char* what;
    std::uint16_t array_paragraphs;
    std::uint32_t memory_kb;
  } const cases[] = {
      {"data beyond the memory", 0x9A00, 640},
      {"a stack segment past 1 MB", 0xFF00, 640},
      {"too little memory for the stack", 0x0000, 64},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramLayout layout;
    layout.array_area_paragraphs = c.array_paragraphs;
    if (c.memory_kb == 64) layout.float_area_size = 0xFFF0, layout.string_area_size = 0xFFF0;
    TestProgram program;
    program.code.print("RAN").mov(Word::ax, 9).jmp(code::EndWithExitCode);
    ImageRunOptions options;
    options.machine.memory_kb = c.memory_kb;
    ImageRun run(program.image(layout), options);
    ASSERT_TRUE(run.exited()) << run.result().message;
    EXPECT_EQ(run.exit_code(), 0);
    EXPECT_EQ(run.screen_line(0), "");
  }
}

TEST(Frame, RunClearsTheVariablesAndStartsOver) {
  // Variables in the code segment survive a restart: runs (byte), seen (word).
  TestProgram program({0, 0, 0});
  const std::uint16_t runs = program.variable(0), seen = program.variable(1);
  constexpr std::uint16_t kVariable = 0x038C + 4 * 0x8A;  // the first integer variable
  program.code.raw({0xA1}).word(kVariable);                        // mov ax, [variable]
  program.code.raw({0x2E, 0x01, 0x06}).word(seen);                  // add [cs:seen], ax
  program.code.raw({0xC7, 0x06}).word(kVariable).word(0x1234);      // mov word [variable], 1234h
  program.code.raw({0x2E, 0xFE, 0x06}).word(runs);                  // inc byte [cs:runs]
  program.code.raw({0x2E, 0x80, 0x3E}).word(runs).raw({3});         // cmp byte [cs:runs], 3
  program.code.raw({0x73, 0x03});                                   // jae over the jump
  program.code.jmp(code::RestartProgram);
  program.code.raw({0x2E, 0xA1}).word(seen);                        // mov ax, [cs:seen]
  program.code.raw({0x2E, 0x02, 0x06}).word(runs);                  // add al, [cs:runs]
  program.code.jmp(code::EndWithExitCode);
  ProgramLayout layout;
  layout.low_data_size = kVariable + 2;
  ImageRun run(program.image(layout));
  ASSERT_TRUE(run.exited()) << run.result().message;
  EXPECT_EQ(run.exit_code(), 3);  // three starts, and the variable read 0 each time
  // Interrupt 0 as it was before the first start, not the run-time's handler of the second.
  EXPECT_EQ(run.machine().vector(0), pc::Machine(pc::MachineConfig{.virtual_time = true}).vector(0));
}

// AAAAh words at the start of an area: the segment in the State field, paragraphs on.
void fill_area(MachineCode& code, std::uint16_t segment_field, std::uint16_t paragraphs_on, std::uint16_t words) {
  code.raw({0xA1}).word(segment_field);           // mov ax, [field]
  code.raw({0x05}).word(paragraphs_on);           // add ax, paragraphs
  code.raw({0x8E, 0xC0, 0x31, 0xFF});             // mov es, ax; xor di, di
  code.mov(Word::cx, words).mov(Word::ax, 0xAAAA);
  code.raw({0xF3, 0xAB, 0x1E, 0x07});             // rep stosw; push ds; pop es
}

TEST(Frame, ClearZeroesTheVariablesTheFileBlocksAndTheIndexList) {
  constexpr std::uint16_t kFirstBlock = format::kRuntimeStateSize;
  ProgramLayout layout;
  layout.low_data_size = kFirstBlock + 4 * format::kFileControlBlockSize + 2;
  layout.float_area_size = 0x20;
  layout.string_area_size = 0x40;
  layout.array_area_paragraphs = 0x1010;  // more than 64 KB
  TestProgram program;
  program.code.mov(Word::di, kFirstBlock).mov(Word::cx, (layout.low_data_size - kFirstBlock) / 2);
  program.code.mov(Word::ax, 0xAAAA).raw({0xF3, 0xAB});  // rep stosw: every block "open"
  fill_area(program.code, state::floatAreaSegment, 0, 0x10);
  fill_area(program.code, state::stringAreaSegment, 0, 0x20);
  fill_area(program.code, state::arrayAreaSegment, 0, 0x8000);
  fill_area(program.code, state::arrayAreaSegment, 0x1000, 0x80);
  program.code.raw({0xC7, 0x06}).word(state::indexCount).word(3);
  program.code.raw({0xC7, 0x06}).word(state::indexBytesUsed).word(9);
  program.code.call(code::ClearDataAreas).ret();
  ImageRun run(program.image(layout));
  ASSERT_TRUE(run.exited()) << run.result().message;
  RuntimeStateView state = run.state();
  const pc::Memory& memory = run.machine().memory();
  const std::uint16_t ds = state.get(field::dataSegment);
  const struct {
    const char* area;
    std::uint16_t segment;
    std::uint16_t start;
    std::uint32_t bytes;
  } areas[] = {
      {"LowDataSegment above RuntimeState", ds, kFirstBlock, std::uint32_t(layout.low_data_size - kFirstBlock)},
      {"FloatArea", state.get(field::floatAreaSegment), 0, layout.float_area_size},
      {"StringArea", state.get(field::stringAreaSegment), 0, layout.string_area_size},
      {"ArrayArea", state.get(field::arrayAreaSegment), 0, 16u * layout.array_area_paragraphs},
  };
  for (const auto& a : areas) {
    const std::uint32_t start = pc::linear_address(a.segment, a.start);
    for (std::uint32_t i = 0; i < a.bytes; ++i) ASSERT_EQ(memory.read8(start + i), 0) << a.area << " byte " << i;
  }
  for (unsigned file = 1; file <= 4; ++file) EXPECT_EQ(state.file_status(file), 0) << file;
  EXPECT_EQ(state.get(field::indexCount), 0);
  EXPECT_EQ(state.get(field::indexBytesUsed), 0);
  EXPECT_EQ(state.get(field::lineWidth), 0xFF);  // RuntimeState itself stays
}

TEST(Frame, UsrSlotsOfTheFrame) {
  struct {
    const char* what;
    unsigned digit;
    std::uint16_t argument;
    int result_low_byte;
  } const cases[] = {
      {"USR 2 returns its argument", 2, 0x0077, 0x77},
      {"USR 6 before any traced line", 6, 0x0000, 0xFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestProgram program;
    program.code.mov(Word::ax, c.argument).call(std::uint16_t(code::UsrSlots + 6 * c.digit));
    program.code.raw({0x30, 0xE4});  // xor ah, ah: the result's low byte becomes the exit code
    program.code.jmp(code::EndWithExitCode);
    ImageRun run(program.image());
    ASSERT_TRUE(run.exited());
    EXPECT_EQ(run.exit_code(), c.result_low_byte);
  }
}

TEST(Frame, HostedStartReturnsFarToItsCaller) {
  // The Workspace's way in: the image somewhere in memory, DS = ES = its data segment,
  // a far call to 01DDh; the program's END comes back as a far return.
  TestProgram program;
  program.code.print("HOSTED").mov(Word::ax, 5).jmp(code::EndWithExitCode);
  const CodeImage image = program.image();
  pc::Machine machine(pc::MachineConfig{.virtual_time = true});
  constexpr std::uint16_t kImageSegment = 0x2000;
  machine.memory().load(pc::linear_address(kImageSegment, 0x100), image.bytes().data(), image.bytes().size());
  const pc::FarPtr divide_vector = machine.vector(0);
  pc::Registers& regs = machine.cpu().regs();
  regs[pc::DS] = regs[pc::ES] = std::uint16_t(kImageSegment + image.code_paragraphs());
  regs[pc::SS] = 0x1000;
  regs[pc::SP] = 0xFFF0;
  const pc::Machine::RunResult result = machine.call_far({kImageSegment, format::kHostedStart});
  ASSERT_EQ(result.end, pc::Machine::RunEnd::kReturned) << result.message;
  EXPECT_EQ(machine.memory().read8(pc::linear_address(kImageSegment, code::exitCode)), 5);
  EXPECT_EQ(machine.vector(0), divide_vector);  // EndProgram put interrupt 0 back
  EXPECT_EQ(machine.vector(0x23), (pc::FarPtr{kImageSegment, code::BreakHandler}));
  EXPECT_EQ(frontend::screen_text(machine.video().text_screen()).substr(0, 7), "HOSTED\n");
}

}  // namespace
}  // namespace torvik::runtime
