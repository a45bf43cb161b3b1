// The image after pass 2: its fields, the library copy, the file forms and the run in
// memory, on a few bytes of hand-written code placed where pass 2 leaves its code.
#include "compiler/image_output.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "compiler/driver.h"
#include "compiler/symbols.h"
#include "compiler/testing/workspace_pc_run.h"
#include "platform/devices/speaker_sound.h"
#include "platform/dos/dos.h"
#include "program/tokenizer.h"
#include "workspace/pc/error_report_file.h"

namespace torvik::compiler {
namespace {

namespace code = runtime::code;
namespace format = runtime::format;
namespace var = workspace::var;
using workspace::WorkspacePc;

constexpr std::uint16_t kMainEntry = format::kGeneratedCodeStart + 2;  // after the DataTable's end marker

// A Compilation over the Workspace's PC whose pass 2 has left: an empty DataTable, then
// `prefix` and MOV AX,1234 / CALL PrintInteger / CALL NewLine / RET at MainEntry.
class HandCompiled {
 public:
  HandCompiled(WorkspacePc& pc, program::ProgramText& text, std::uint8_t mode,
               std::initializer_list<std::uint8_t> prefix = {})
      : c_{CompileState(pc.machine().memory(), std::uint16_t(pc.data_segment() + 0x100), 0xFFFF), {}, &pc, &text},
        symbols_(c_) {
    c_.symbols = &symbols_;
    CompileState& s = c_.state;
    s.compile_mode = mode;
    s.set_word(format::kGeneratedCodeStart, format::kDataTableEndMarker);
    std::uint16_t at = kMainEntry;
    auto put = [&](std::uint8_t byte) { s.set_byte(at++, byte); };
    for (const std::uint8_t byte : prefix) put(byte);
    auto call = [&](std::uint16_t target) {
      put(0xE8);
      const std::uint16_t displacement = std::uint16_t(target - (at + 2));
      put(std::uint8_t(displacement));
      put(std::uint8_t(displacement >> 8));
    };
    put(0xB8), put(0xD2), put(0x04);  // MOV AX, 1234
    call(code::PrintInteger);
    call(code::NewLine);
    put(0xC3);
    s.main_entry = kMainEntry;
    s.code_pointer = at;
  }
  Compilation& c() { return c_; }
  std::uint16_t code_end() const { return c_.state.code_pointer; }

 private:
  Compilation c_;
  SymbolTable symbols_;
};

std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

using ImageOutputTest = testing::WorkspacePcTest;

TEST_F(ImageOutputTest, DirectStatementRunsThroughTheHostedStartAndComesBack) {
  ImageOutcome outcome{};
  std::uint16_t ss = 0, sp = 0, ss_after = 0, sp_after = 0;
  pc::FarPtr break_before{}, break_after{};
  std::uint16_t image_segment = 0;
  std::uint8_t hosted_after = 0, image_hosted = 0;
  std::uint16_t block_before = 0, block_after = 0;  // paragraphs of the Workspace's DOS memory block
  run([&](WorkspacePc& pc, program::ProgramText& text) {
    const std::uint32_t block_size = (std::uint32_t(pc.code_segment() - 1) << 4) + 3;
    block_before = pc.machine().memory().read16(block_size);
    pc.set_code_byte(code::hostedFlag, 1);
    pc.print_line("before");
    HandCompiled compiled(pc, text, mode::kRunAfter | mode::kDirectStatement);
    image_segment = compiled.c().state.output_segment;
    compiled.c().state.current_line_number = 10;
    ss = pc.regs().seg[pc::SS], sp = pc.regs().w[pc::SP];
    break_before = pc.machine().vector(0x23);
    outcome = complete_image(compiled.c());
    ss_after = pc.regs().seg[pc::SS], sp_after = pc.regs().w[pc::SP];
    break_after = pc.machine().vector(0x23);
    hosted_after = pc.code_byte(code::hostedFlag);
    block_after = pc.machine().memory().read16(block_size);
    image_hosted = compiled.c().state.byte(code::hostedFlag);
    EXPECT_EQ(compiled.c().state.current_line_number, 0);
    EXPECT_EQ(pc.data().get(var::objectSize), compiled.code_end());
    pc.print_line("after");
  });
  EXPECT_EQ(outcome, ImageOutcome::kRan);
  EXPECT_EQ(screen_row(0), "before");  // a direct statement leaves the screen as it is
  EXPECT_EQ(screen_row(1), " 1234");
  EXPECT_EQ(screen_row(2), "after");
  EXPECT_EQ(ss_after, ss);
  EXPECT_EQ(sp_after, sp);
  EXPECT_EQ(break_after.segment, break_before.segment);
  EXPECT_EQ(break_after.offset, break_before.offset);
  EXPECT_EQ(hosted_after, 1);  // the development system's flag is back
  EXPECT_EQ(block_after, block_before);
  EXPECT_EQ(image_hosted, 0);
  // The library in the image is the development system's own copy.
  const std::uint32_t image = std::uint32_t(image_segment) << 4;
  for (std::uint16_t offset : {code::PrintInteger, code::NewLine, code::EndProgram})
    EXPECT_EQ(machine_->memory().read8(image + offset), runtime::image_bytes()[offset - runtime::kImageOrigin]);
}

TEST_F(ImageOutputTest, RunFromTheEditorClearsTheScreenAndWaitsForAKeyAfterwards) {
  ImageOutcome outcome{};
  const pc::Machine::RunResult without_key = run([&](WorkspacePc& pc, program::ProgramText& text) {
    pc.print_line("old text");
    HandCompiled compiled(pc, text, mode::kRunAfter);
    outcome = complete_image(compiled.c());
  });
  EXPECT_EQ(without_key.end, pc::Machine::RunEnd::kInputExhausted);  // the wait found no key
  EXPECT_EQ(screen_row(0), " 1234");

  run(
      [&](WorkspacePc& pc, program::ProgramText& text) {
        pc.data().set(var::editorVideoMode, std::uint8_t(0));  // MODE 0: 40 x 25 text, BIOS mode 1
        HandCompiled compiled(pc, text, mode::kRunAfter);
        outcome = complete_image(compiled.c());
        pc.print_line("back");
      },
      "x");
  EXPECT_EQ(outcome, ImageOutcome::kRan);
  EXPECT_EQ(screen_row(0), "back");  // the Editor's text mode again: a fresh screen
  EXPECT_EQ(machine_->memory().read8(0x449), 1);
}

// The samples of the speaker's sound that are loud.
struct LoudSamples final : pc::SoundSink {
  void play(std::span<const std::int16_t> samples) override {
    for (const std::int16_t sample : samples) loud += std::abs(sample) > pc::SpeakerSound::kAmplitude / 4;
  }
  std::size_t loud = 0;
};

// After a run from the Editor the two tones sound through the sound slot; a direct
// statement's run is silent.
TEST_F(ImageOutputTest, RunFromTheEditorEndsWithTheTwoTones) {
  for (const bool direct : {false, true}) {
    LoudSamples heard;
    run([&](WorkspacePc& pc, program::ProgramText& text) {
      pc.machine().speaker_sound().add_sink(&heard);
      HandCompiled compiled(pc, text, direct ? mode::kRunAfter | mode::kDirectStatement : mode::kRunAfter);
      complete_image(compiled.c());
    });
    machine_->speaker_sound().remove_sink(&heard);
    EXPECT_EQ(heard.loud > 0, !direct) << heard.loud;
    EXPECT_EQ(machine_->io().in8(0x61) & 3, 0);  // the speaker off again
  }
}

TEST_F(ImageOutputTest, ProgramThatDoesNotFitInMemoryIsNotRunButMayBeWritten) {
  // The development system with its data segment needs about 70 KB; the image with its
  // library, stack and data needs about 30 KB more.
  config_.memory_kb = 96;
  std::optional<Message> error;
  ImageOutcome written{};
  const pc::Machine::RunResult result = run([&](WorkspacePc& pc, program::ProgramText& text) {
    try {
      HandCompiled compiled(pc, text, mode::kRunAfter | mode::kDirectStatement);
      complete_image(compiled.c());
    } catch (const CompileError& e) {
      error = e.message;
    }
    pc.data().set_name(var::targetName, "BIG");
    HandCompiled compiled(pc, text, mode::kToDisk | mode::kComFile);
    written = complete_image(compiled.c());
  });
  EXPECT_EQ(error, Message::kOutOfMemory);
  EXPECT_EQ(written, ImageOutcome::kWritten);  // no memory check for a file
  EXPECT_EQ(screen_row(0), "");                // nothing ran
}

TEST_F(ImageOutputTest, ProgramCompiledWithRunAfterRunsAndWaitsForAKeyAfterwards) {
  const pc::Machine::RunResult result = run([&](WorkspacePc& pc, program::ProgramText& text) {
    std::uint16_t at = text.first();
    for (auto [number, body] : {std::pair{10, "A%=6"}, {20, "IF A% > 5 THEN GOSUB 40"}, {30, "PRINT A%: END"},
                                {40, "A% = A% * 7: RETURN"}}) {
      const program::TokenizedLine line = program::tokenize_line(body, std::uint16_t(number), 0, {});
      ASSERT_EQ(text.insert(at, line.record), program::ProgramText::Result::kDone);
      at = *text.next(at);
    }
    compile_program(pc, text, mode::kRunAfter, {});
  });
  EXPECT_EQ(result.end, pc::Machine::RunEnd::kInputExhausted);  // the key wait after the run
  EXPECT_EQ(screen_row(0), " 42");
}

TEST_F(ImageOutputTest, ComFileIsTheWholeImageWithTheStandaloneStart) {
  ImageOutcome outcome{};
  std::uint16_t code_end = 0;
  run([&](WorkspacePc& pc, program::ProgramText& text) {
    pc.data().set_name(var::targetName, "OUT");
    pc.data().set(runtime::field::lineWidth, std::uint8_t(39));  // the Workspace's WIDTH 40
    pc.data().set(runtime::field::printerWidth, std::uint8_t(131));
    // The development system's random generator has moved on (RANDOMIZE &H1234).
    pc.regs().w[pc::AX] = 0x1234;
    pc.call(code::Randomize);
    HandCompiled compiled(pc, text, mode::kToDisk | mode::kComFile);
    code_end = compiled.code_end();
    outcome = complete_image(compiled.c());
  });
  ASSERT_EQ(outcome, ImageOutcome::kWritten);
  const std::string com = file_bytes(drive_ / "OUT.COM");
  ASSERT_EQ(com.size(), std::size_t(code_end - format::kVectorStart));
  EXPECT_EQ(com.substr(0, 3), std::string("\xE9\x91\x00", 3));
  // The generator's state in the image is the library's as assembled.
  for (const std::uint16_t at : {code::randomW, std::uint16_t(code::randomW + 1), code::randomX})
    EXPECT_EQ(std::uint8_t(com[at - format::kVectorStart]), runtime::image_bytes()[at - runtime::kImageOrigin]) << at;
  EXPECT_EQ(std::uint8_t(com[code::hostedFlag - format::kVectorStart]), 0);
  // The program starts with the Workspace's line widths.
  EXPECT_EQ(std::uint8_t(com[code::lineWidthDefault - format::kVectorStart]), 39);
  EXPECT_EQ(std::uint8_t(com[code::printerWidthDefault - format::kVectorStart]), 131);

  // A real DOS program: it runs on its own and prints what the code says.
  pc::MachineConfig config{.virtual_time = true};
  config.drive_c = drive_.path();
  pc::Machine machine(config);
  ASSERT_EQ(machine.dos().load_program(drive_ / "OUT.COM", {}), "");
  const pc::Machine::RunResult result = machine.run(std::chrono::seconds(10));
  EXPECT_EQ(result.end, pc::Machine::RunEnd::kExited);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(frontend::screen_text(machine.video().text_screen()).find(" 1234"), 0u);
}

TEST_F(ImageOutputTest, ChainFileIsTheHeaderAndTheMaterialFromTheDataTableOn) {
  ImageOutcome outcome{};
  std::uint16_t code_end = 0;
  std::string material;
  run([&](WorkspacePc& pc, program::ProgramText& text) {
    pc.data().set_name(var::fileName, "PROG.BAS");
    HandCompiled compiled(pc, text, mode::kToDisk);
    code_end = compiled.code_end();
    outcome = complete_image(compiled.c());
    for (std::uint16_t offset = format::kGeneratedCodeStart; offset < code_end; ++offset)
      material += char(compiled.c().state.byte(offset));
  });
  ASSERT_EQ(outcome, ImageOutcome::kWritten);
  const std::string chain = file_bytes(drive_ / "PROG.CHN");
  ASSERT_EQ(chain.size(), 20u + (code_end - format::kGeneratedCodeStart));
  const ImageSizes sizes{.code_end = code_end,
                         .main_entry = kMainEntry,
                         .low_data_size = format::kRuntimeStateSize + 4 * format::kFileControlBlockSize};
  const std::array<std::uint8_t, 20> header = chain_header(sizes);
  EXPECT_EQ(chain.substr(0, 20), std::string(header.begin(), header.end()));
  EXPECT_EQ(chain.substr(20), material);
}

TEST_F(ImageOutputTest, ListedErrorsLeaveNothingToWriteOrRun) {
  ImageOutcome outcome{};
  run([&](WorkspacePc& pc, program::ProgramText& text) {
    pc.data().set_name(var::targetName, "OUT");
    HandCompiled compiled(pc, text, mode::kListErrors | mode::kToDisk | mode::kComFile | mode::kErrorSeen);
    outcome = complete_image(compiled.c());
  });
  EXPECT_EQ(outcome, ImageOutcome::kNotOutput);
  EXPECT_FALSE(std::filesystem::exists(drive_ / "OUT.COM"));
}

// A file that cannot be created: the one-step compile says what it saves and prints the
// file error's text; RUN* leaves that text for the Editor's message 255.
TEST_F(ImageOutputTest, AFileThatCannotBeCreatedIsReportedWithItsError) {
  const struct {
    std::uint8_t mode;
    std::vector<std::string> rows;
  } cases[] = {
      {mode::kListErrors | mode::kToDisk | mode::kComFile, {"Saving DIR.X\\OUT.COM", "Path Error"}},
      {mode::kToDisk | mode::kComFile, {"", ""}},
  };
  for (const auto& c : cases) {
    std::uint16_t message = 0;
    std::string text;
    run([&](WorkspacePc& pc, program::ProgramText& program) {
      pc.data().set_name(var::targetName, "DIR.X\\OUT");  // no folder DIR.X
      pc.data().set(var::messageNumber, std::uint16_t(10));
      HandCompiled compiled(pc, program, c.mode);
      EXPECT_EQ(complete_image(compiled.c()), ImageOutcome::kFileError);
      message = pc.data().get(var::messageNumber);
      text = pc.data().counted_string(runtime::state::secondStringBuffer);
    });
    EXPECT_EQ(screen_row(0), c.rows[0]);
    EXPECT_EQ(screen_row(1), c.rows[1]);
    const bool for_editor = !(c.mode & mode::kListErrors);
    EXPECT_EQ(message, for_editor ? 0xFF : 10);
    if (for_editor) {
      EXPECT_EQ(text, "Path Error");
    }
  }
}

TEST_F(ImageOutputTest, FrontEndModeWritesTheParameterBlockInPlaceOfTheLibrary) {
  std::array<std::uint16_t, 8> block{};
  std::uint8_t at_hosted_start = 0xAA;
  std::uint16_t code_end = 0;
  run([&](WorkspacePc& pc, program::ProgramText& text) {
    pc.data().set(var::frontEndMode, std::uint8_t(1));
    ASSERT_TRUE(workspace::open_error_report_file(pc));
    pc.data().set_name(var::targetName, "OUT");
    HandCompiled compiled(pc, text, mode::kListErrors | mode::kToDisk | mode::kComFile);
    code_end = compiled.code_end();
    EXPECT_EQ(complete_image(compiled.c()), ImageOutcome::kWritten);
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = compiled.c().state.word(std::uint16_t(0x200 + 2 * i));
    at_hosted_start = compiled.c().state.byte(format::kHostedStart);
  });
  EXPECT_TRUE(std::filesystem::exists(drive_ / "OUT.WOM"));
  EXPECT_EQ(drive_.read("QT16ERR.WTF"), "Saving OUT.WOM\r\n");
  EXPECT_EQ(block[0], kMainEntry);
  EXPECT_EQ(block[1], (code_end + 15) / 16);  // the code paragraphs
  EXPECT_EQ(block[2], format::kRuntimeStateSize + 4 * format::kFileControlBlockSize);
  EXPECT_EQ(block[6], 1024);
  EXPECT_EQ(block[7], format::kGeneratedCodeStart);
  EXPECT_EQ(at_hosted_start, 0);  // the work tables' bytes, not the library's
}

TEST_F(ImageOutputTest, FrontEndModeStillRunsAProgramInMemory) {
  ImageOutcome outcome{};
  run([&](WorkspacePc& pc, program::ProgramText& text) {
    pc.data().set(var::frontEndMode, std::uint8_t(1));
    HandCompiled compiled(pc, text, mode::kRunAfter | mode::kDirectStatement);
    outcome = complete_image(compiled.c());
  });
  EXPECT_EQ(outcome, ImageOutcome::kRan);
  EXPECT_EQ(screen_row(0), " 1234");
}

TEST_F(ImageOutputTest, SettingsComeBackFromWhereTheDataSegmentEnded) {
  // The program moves its data segment as a chain load does: it records the new segment
  // where start-up keeps it and leaves a line width of 33 there.
  const std::uint8_t width = runtime::state::lineWidth;
  std::uint8_t width_after = 0;
  run([&](WorkspacePc& pc, program::ProgramText& text) {
    HandCompiled compiled(pc, text, mode::kRunAfter | mode::kDirectStatement,
                          {0x8C, 0xD8,                          // MOV AX, DS
                           0x05, 0x00, 0x10,                    // ADD AX, 1000h
                           0x2E, 0xA3, 0x96, 0x01,              // MOV CS:[0196h], AX
                           0x8E, 0xC0,                          // MOV ES, AX
                           0x26, 0xC6, 0x06, width, 0x00, 33});  // MOV BYTE ES:[lineWidth], 33
    ASSERT_EQ(complete_image(compiled.c()), ImageOutcome::kRan);
    width_after = pc.data().get(runtime::ByteField{width});
  });
  EXPECT_EQ(width_after, 33);
}

TEST_F(ImageOutputTest, FrontEndModeWithoutTheReportFileKeepsTheComExtension) {
  std::uint16_t main_entry = 0;
  run([&](WorkspacePc& pc, program::ProgramText& text) {
    pc.data().set(var::frontEndMode, std::uint8_t(1));
    pc.data().set_name(var::targetName, "OUT");
    HandCompiled compiled(pc, text, mode::kListErrors | mode::kToDisk | mode::kComFile);
    EXPECT_EQ(complete_image(compiled.c()), ImageOutcome::kWritten);
    main_entry = compiled.c().state.word(0x200);
  });
  EXPECT_EQ(screen_row(0), "Saving OUT.COM");
  EXPECT_EQ(main_entry, kMainEntry);  // the image is the front end's all the same
}

TEST(OutputFileName, ReplacesOrAppendsTheExtensionOfTheFilePart) {
  const struct {
    const char* name;
    bool com, front_end;
    const char* expected;
  } cases[] = {
      {"PROG.BAS", true, false, "PROG.COM"},    {"PROG", true, false, "PROG.COM"},
      {"A.B\\PROG", true, false, "A.B\\PROG.COM"}, {"C:PROG", false, false, "C:PROG.CHN"},
      {"PROG.BAS", false, false, "PROG.CHN"},   {"PROG.BAS", true, true, "PROG.WOM"},
      {"A.B\\P.Q", false, true, "A.B\\P.CHN"},  {"X.", true, false, "X.COM"},
  };
  for (const auto& c : cases) EXPECT_EQ(output_file_name(c.name, c.com, c.front_end), c.expected) << c.name;
}

TEST(MemoryLeft, EveryAreaMustFitBelowTheBiosMemorySize) {
  const ImageSizes small{.code_end = 0x7000, .low_data_size = 0x500};
  // 0x2000 + 0x60 stack + 0x700 code + 0x50 data = 0x27B0 paragraphs: 158 KB in use.
  EXPECT_EQ(memory_left(0x2000, small, 640), 640 - (0x27B0 / 64 + 1));
  EXPECT_EQ(memory_left(0x2000, small, 159), std::nullopt);
  EXPECT_EQ(memory_left(0x2000, small, 160), 1);
  const ImageSizes huge{.code_end = 0x7000, .low_data_size = 0x500, .array_area_paragraphs = 0xE000};
  EXPECT_EQ(memory_left(0x2000, huge, 640), std::nullopt);  // beyond 1 MB
}

}  // namespace
}  // namespace torvik::compiler
