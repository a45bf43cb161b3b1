// RUN n: a program opens a chain file written by hand (ChainHeader and code) on a file
// number and runs it; the data areas move to the chained program's places and keep
// what both layouts hold; a chain file that does not match ends the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "runtime/testing/frame_material.h"
#include "runtime/testing/image_run.h"
#include "runtime/testing/test_material.h"

namespace torvik::runtime {
namespace {

constexpr std::uint16_t kVariables = format::kRuntimeStateSize + 4 * format::kFileControlBlockSize;
constexpr std::uint16_t kCommonValue = 1234;  // the first integer variable, kept by the chain
constexpr std::uint8_t kChainedExit = 0x21;

void store_byte(MachineCode& code, std::uint16_t offset, std::uint8_t value) {
  code.raw({0xC6, 0x06}).word(offset).raw({value});  // mov byte [offset], value
}

void store_word(MachineCode& code, std::uint16_t offset, std::uint16_t value) {
  code.raw({0xC7, 0x06}).word(offset).word(value);  // mov word [offset], value
}

// OPEN "I", n, name.
void open_input(MachineCode& code, std::uint8_t file_number, std::string_view name) {
  code.mov_al(file_number).call(code::SelectFile);
  store_byte(code, state::stringAccumulator, std::uint8_t(name.size()));
  for (std::size_t i = 0; i < name.size(); ++i)
    store_byte(code, std::uint16_t(state::stringAccumulator + 1 + i), std::uint8_t(name[i]));
  code.mov(Word::ax, 0x40).call(code::OpenInput).call(code::ReportFileError);
}

// Fills `chunks` pieces of `chunk` bytes from the segment in the State field, one piece
// per chunk / 16 paragraphs: byte i of the piece k holds chunks - k + i.
struct Fill {
  std::uint16_t segment_field;
  std::uint16_t chunk;
  std::uint16_t chunks;
  std::uint8_t expected(std::uint32_t byte) const { return std::uint8_t(chunks - byte / chunk + byte % chunk); }
  void emit(MachineCode& code) const {
    code.raw({0x8B, 0x16}).word(segment_field);  // mov dx, [field]
    code.mov(Word::bx, chunks);
    code.raw({0x8E, 0xC2, 0x31, 0xFF});  // L1: mov es, dx; xor di, di
    code.mov(Word::cx, chunk);
    code.raw({0x88, 0xD8});                    // mov al, bl
    code.raw({0xAA, 0xFE, 0xC0, 0xE2, 0xFB});  // L2: stosb; inc al; loop L2
    code.raw({0x81, 0xC2}).word(std::uint16_t(chunk / 16));
    code.raw({0x4B, 0x75, 0xEB});  // dec bx; jnz L1
    code.raw({0x1E, 0x07});        // push ds; pop es
  }
};

// One program's layout and the fills that mark its areas.
struct Program {
  ProgramLayout layout;
  std::size_t code_padding;  // NOPs that make the code longer
  Fill float_fill, string_fill, array_fill;
};

// The chain file of a program: the header, then the material from 6135h.
std::vector<std::uint8_t> chain_file(const CompiledMaterial& material, const ProgramLayout& layout,
                                     std::uint8_t file_buffers, std::uint16_t code_start = format::kGeneratedCodeStart) {
  const CodeImage image(material, layout);
  std::vector<std::uint8_t> file = {0x40, 0x04, 0x08, file_buffers};
  for (const std::uint16_t word :
       {code_start, image.code_paragraphs(), image.data_paragraphs(), layout.low_data_size, layout.float_area_size,
        layout.string_area_size, std::uint16_t(material.bytes.size()), material.main_entry}) {
    file.push_back(std::uint8_t(word));
    file.push_back(std::uint8_t(word >> 8));
  }
  file.insert(file.end(), material.bytes.begin(), material.bytes.end());
  return file;
}

// The chained program: counts its starts and adds up the first variable at each, in
// words of its own code segment; after `starts` starts, END with kChainedExit (each
// start before that ends in RUN).
struct ChainedProgram {
  static constexpr std::uint16_t kTotal = format::kGeneratedCodeStart + 2;
  static constexpr std::uint16_t kStarts = kTotal + 2;
  static constexpr std::uint16_t kMainEntry = frame_material::main_entry(3);
  static_assert(kMainEntry == kStarts + 1);
  CompiledMaterial material;
  ChainedProgram(std::size_t padding, std::uint8_t starts) {
    MachineCode code(kMainEntry);
    code.print("B");
    code.raw({0xA1}).word(kVariables);                 // mov ax, [first variable]
    code.raw({0x2E, 0x01, 0x06}).word(kTotal);         // add [cs:total], ax
    code.raw({0x2E, 0xFE, 0x06}).word(kStarts);        // inc byte [cs:starts]
    code.raw({0x2E, 0x80, 0x3E}).word(kStarts).raw({starts});  // cmp byte [cs:starts], n
    code.raw({0x73, 0x03});                            // jae over the RUN
    code.jmp(code::RestartProgram);
    code.mov(Word::ax, kChainedExit).jmp(code::EndWithExitCode);
    const std::uint8_t variables[3] = {};
    material = frame_material::material_of(code, variables, padding);
  }
};

// The first program: marks its variables and areas, then RUN 1 on CHAIN.CHN.
CodeImage first_image(const Program& p) {
  MachineCode code(frame_material::main_entry());
  store_word(code, kVariables, kCommonValue);
  for (const Fill& fill : {p.float_fill, p.string_fill, p.array_fill}) fill.emit(code);
  store_word(code, state::indexBytesUsed, 16);
  Fill{state::indexAreaSegment, 16, 1}.emit(code);
  code.print("A");
  open_input(code, 1, "CHAIN.CHN");
  code.mov_al(1).jmp(code::ChainProgram);
  return CodeImage(frame_material::material_of(code, {}, p.code_padding), p.layout);
}

ProgramLayout layout_of(std::uint16_t float_size, std::uint16_t string_size, std::uint16_t array_paragraphs,
                        std::uint16_t extra_variables) {
  ProgramLayout layout;
  layout.low_data_size = std::uint16_t(kVariables + 2 + extra_variables);
  layout.float_area_size = float_size;
  layout.string_area_size = string_size;
  layout.array_area_paragraphs = array_paragraphs;
  return layout;
}

Program program(std::uint16_t float_size, std::uint16_t string_size, std::uint16_t array_paragraphs,
                std::uint16_t extra_variables, std::size_t padding) {
  return Program{layout_of(float_size, string_size, array_paragraphs, extra_variables),
                 padding,
                 {state::floatAreaSegment, float_size, 1},
                 {state::stringAreaSegment, string_size, 1},
                 {state::arrayAreaSegment, 0x1000, std::uint16_t(array_paragraphs / 0x100)}};
}

TEST(Chain, AreasMoveToTheChainedLayoutAndKeepWhatBothHold) {
  struct {
    const char* what;
    Program first;
    Program chained;
  } const cases[] = {
      // Longer code and more variables: every area moves up; the StringArea shrinks.
      {"up", program(0x10, 0x100, 0x1800, 0, 0), program(0x20, 0x80, 0x1900, 0x30, 0x900)},
      // Shorter code: every area moves down; the FloatArea and the ArrayArea shrink.
      {"down", program(0x20, 0x80, 0x1900, 0x30, 0x900), program(0x10, 0x100, 0x1800, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ChainedProgram chained(c.chained.code_padding, 1);
    const CodeImage chained_image(chained.material, c.chained.layout);
    ImageRunOptions options;
    options.files.push_back({"CHAIN.CHN", chain_file(chained.material, c.chained.layout, 4)});
    ImageRun run(first_image(c.first), options);
    ASSERT_TRUE(run.exited()) << run.result().message;
    EXPECT_EQ(run.exit_code(), kChainedExit);
    EXPECT_EQ(run.screen_line(0), "AB");
    EXPECT_EQ(run.code_word(ChainedProgram::kTotal), kCommonValue);

    pc::Memory& memory = run.machine().memory();
    const std::uint16_t ds = std::uint16_t(run.psp_segment() + chained_image.code_paragraphs());
    RuntimeStateView state(memory, ds);
    EXPECT_EQ(run.code_word(code::standaloneDataParagraphs), ds);
    EXPECT_EQ(state.get(field::dataSegment), ds);
    const ProgramLayout& to = c.chained.layout;
    const std::uint16_t float_segment = std::uint16_t(ds + paragraphs(to.low_data_size));
    const std::uint16_t string_segment = std::uint16_t(float_segment + paragraphs(to.float_area_size));
    const std::uint16_t array_segment = std::uint16_t(string_segment + paragraphs(to.string_area_size));
    EXPECT_EQ(state.get(field::floatAreaSegment), float_segment);
    EXPECT_EQ(state.get(field::stringAreaSegment), string_segment);
    EXPECT_EQ(state.get(field::arrayAreaSegment), array_segment);
    EXPECT_EQ(state.get(field::indexAreaSegment), array_segment + to.array_area_paragraphs + format::kStackParagraphs);
    EXPECT_EQ(state.file_status(1), 0);  // the chain file was closed

    // CLEAR and RUN work on the chained layout.
    EXPECT_EQ(run.code_word(code::dataParagraphs), chained_image.code_paragraphs());
    EXPECT_EQ(run.code_word(code::lowDataSize), to.low_data_size);
    EXPECT_EQ(run.code_word(code::lowDataClearSize), to.low_data_size - format::kRuntimeStateSize);
    EXPECT_EQ(run.code_word(code::floatAreaSize), to.float_area_size);
    EXPECT_EQ(run.code_word(code::stringAreaSize), to.string_area_size);
    EXPECT_EQ(run.code_word(code::arrayAreaParagraphs), to.array_area_paragraphs);
    EXPECT_EQ(std::uint16_t(run.code_word(code::mainEntryDisplacement) + code::mainEntryDisplacement + 2),
              ChainedProgram::kMainEntry);

    // The INDEX$ list moved with the stack, its used bytes kept.
    EXPECT_EQ(state.get(field::indexBytesUsed), 16);
    const Fill index_fill{state::indexAreaSegment, 16, 1};
    for (std::uint32_t i = 0; i < 16; ++i)
      ASSERT_EQ(memory.read8(pc::linear_address(state.get(field::indexAreaSegment), 0) + i), index_fill.expected(i))
          << "INDEX$ byte " << i;

    // Each area keeps the paragraphs both layouts give it.
    const struct {
      const char* area;
      std::uint16_t segment;
      Fill fill;
      std::uint32_t kept;
    } areas[] = {
        {"FloatArea", float_segment, c.first.float_fill,
         16 * std::min(paragraphs(c.first.layout.float_area_size), paragraphs(to.float_area_size))},
        {"StringArea", string_segment, c.first.string_fill,
         16 * std::min(paragraphs(c.first.layout.string_area_size), paragraphs(to.string_area_size))},
        {"ArrayArea", array_segment, c.first.array_fill,
         16u * std::min(c.first.layout.array_area_paragraphs, to.array_area_paragraphs)},
    };
    for (const auto& a : areas) {
      SCOPED_TRACE(a.area);
      const std::uint32_t start = pc::linear_address(a.segment, 0);
      for (std::uint32_t i = 0; i < a.kept; ++i)
        ASSERT_EQ(memory.read8(start + i), a.fill.expected(i)) << "byte " << i;
    }
  }
}

// RUN in the chained program starts it over with its own layout, variables cleared.
TEST(Chain, RunAfterTheChainRestartsTheChainedProgram) {
  const Program first = program(0x10, 0x100, 0x100, 0, 0);
  const Program second = program(0x20, 0x80, 0x200, 0x30, 0x900);
  const ChainedProgram chained(second.code_padding, 3);
  ImageRunOptions options;
  options.files.push_back({"CHAIN.CHN", chain_file(chained.material, second.layout, 4)});
  ImageRun run(first_image(first), options);
  ASSERT_TRUE(run.exited()) << run.result().message;
  EXPECT_EQ(run.exit_code(), kChainedExit);
  EXPECT_EQ(run.screen_line(0), "ABBB");
  EXPECT_EQ(run.code_word(ChainedProgram::kTotal), kCommonValue);  // 0 after each RUN
  const std::uint16_t ds = run.code_word(code::standaloneDataParagraphs);
  EXPECT_EQ(ds, run.psp_segment() + CodeImage(chained.material, second.layout).code_paragraphs());
  RuntimeStateView state(run.machine().memory(), ds);
  EXPECT_EQ(state.get(field::arrayAreaSegment) + 0x200 + format::kStackParagraphs, state.get(field::indexAreaSegment));
  EXPECT_EQ(state.get(field::indexBytesUsed), 0);
}

// A chain file that does not match, cannot be read, or a file error pending at RUN n:
// the message, the question, and the program ends after it whatever the answer.
TEST(Chain, RefusedChainEndsTheProgramAfterTheFileErrorMessage) {
  const ChainedProgram chained(0, 1);
  const ProgramLayout layout = layout_of(0, 0, 0, 0);
  const std::vector<std::uint8_t> good = chain_file(chained.material, layout, 4);
  auto changed = [&](std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> file = good;
    file[at] = value;
    return file;
  };
  auto changed_word = [&](std::size_t at, std::uint16_t value) {
    std::vector<std::uint8_t> file = changed(at, std::uint8_t(value));
    file[at + 1] = std::uint8_t(value >> 8);
    return file;
  };
  const std::uint16_t code_paragraphs = CodeImage(chained.material, layout).code_paragraphs();
  struct {
    const char* what;
    std::vector<std::uint8_t> file;
    std::uint8_t file_number;  // RUN n
    std::uint16_t pending;     // ERROR = n before RUN n
    const char* message;
  } const cases[] = {
      {"another file-buffer count", chain_file(chained.material, layout, 3), 1, 0, "Disk Error in File #001"},
      {"not a chain file", changed(0, 0x41), 1, 0, "Disk Error in File #001"},
      {"code for another address", chain_file(chained.material, layout, 4, 0x6136), 1, 0, "Disk Error in File #001"},
      {"a header cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 12), 1, 0,
       "Disk Error in File #001"},
      {"code cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 1), 1, 0, "Disk Error in File #001"},
      // Headers no compiler writes: the chained program could not run in their layout.
      {"code past its data segment", changed_word(6, std::uint16_t(code_paragraphs - 1)), 1, 0,
       "Disk Error in File #001"},
      {"MainEntry past the code", changed_word(18, std::uint16_t(format::kGeneratedCodeStart + chained.material.bytes.size())),
       1, 0, "Disk Error in File #001"},
      {"no room for the file blocks", changed_word(10, std::uint16_t(layout.low_data_size - 3)), 1, 0,
       "Disk Error in File #001"},
      {"areas past the stack", changed_word(12, 0x20), 1, 0, "Disk Error in File #001"},
      {"a stack past 1 MB", changed_word(8, 0xFFF0), 1, 0, "Disk Error in File #001"},
      {"a file number not open", good, 2, 0, "Disk Error in File #002"},
      {"a bad file number", good, 9, 0, "Bad File Number Error in File #009"},
      {"an error pending", good, 1, 0x0203, "File Not Found Error in File #002"},
  };
  for (const auto& c : cases) {
    for (const char* answer : {"C", "S"}) {
      SCOPED_TRACE(std::string(c.what) + ", answered " + answer);
      MachineCode code = test_material::main_code();
      open_input(code, 1, "CHAIN.CHN");
      code.raw({0x2E, 0xC6, 0x06}).word(code::exitCode).raw({7});  // exit code 7 from here on
      if (c.pending != 0) store_word(code, state::fileErrorStatus, c.pending);
      code.mov_al(c.file_number).jmp(code::ChainProgram);
      ImageRunOptions options;
      options.files.push_back({"CHAIN.CHN", c.file});
      options.keys = answer;
      ImageRun run(test_material::image_of(code), options);
      ASSERT_TRUE(run.exited()) << run.result().message;
      EXPECT_EQ(run.exit_code(), 7);
      EXPECT_EQ(run.screen_line(0), c.message);
      EXPECT_EQ(run.screen_line(1), "(C)ontinue or (S)top?");
      EXPECT_EQ(run.screen_line(2), "");  // the chained program never ran
      // Closed by the program's end, in whichever data segment it ended.
      RuntimeStateView state(run.machine().memory(), run.code_word(code::standaloneDataParagraphs));
      EXPECT_EQ(state.file_status(1), 0);
    }
  }
}

}  // namespace
}  // namespace torvik::runtime
