#include "compiler/image_output.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "compiler/symbols.h"
#include "runtime/runtime_symbols.h"
#include "workspace/pc/error_report_file.h"
#include "workspace/pc/workspace_files.h"
#include "workspace/pc/workspace_pc.h"

namespace torvik::compiler {
namespace code = runtime::code;
namespace field = runtime::field;
namespace format = runtime::format;
namespace var = workspace::var;
using workspace::WorkspacePc;

namespace {

constexpr std::uint16_t kParameterBlock = 0x0200;  // front-end mode's place of the sizes
constexpr std::uint16_t kConsoleFieldsFirst = field::printerWidth.offset;  // 005h-008h
constexpr std::uint16_t kConsoleFieldsEnd = field::outputDevice.offset + 1;
constexpr std::uint16_t kFirstTone = 792, kSecondTone = 990, kToneDuration = 20;

std::uint32_t paragraphs(std::uint32_t bytes) { return (bytes + 15) / 16; }

// The bytes from `from` up to `to` of one segment, to the same offsets of another.
void copy_between(pc::Memory& memory, std::uint16_t from_segment, std::uint16_t to_segment, std::uint16_t from,
                  std::uint16_t to) {
  for (std::uint32_t offset = from; offset < to; ++offset)
    memory.write8(pc::linear_address(to_segment, std::uint16_t(offset)),
                  memory.read8(pc::linear_address(from_segment, std::uint16_t(offset))));
}

// Steps 1-3: the StartupFields into the development system's own copy (MEM reports them
// from there), then that copy into the image with the hosted flag cleared; in front-end
// mode the parameter block instead.
void fill_image(Compilation& c, const ImageSizes& sizes) {
  WorkspacePc& pc = *c.pc;
  CompileState& s = c.state;
  workspace::WorkspaceData data = pc.data();
  pc.set_code_byte(code::printerWidthDefault, data.get(field::printerWidth));
  pc.set_code_byte(code::lineWidthDefault, data.get(field::lineWidth));
  pc.set_code_word(code::mainEntryDisplacement, std::uint16_t(sizes.main_entry - (code::mainEntryDisplacement + 2)));
  pc.set_code_word(code::dataParagraphs, sizes.code_paragraphs());
  pc.set_code_word(code::lowDataSize, sizes.low_data_size);
  pc.set_code_word(code::floatAreaSize, sizes.float_area_size);
  pc.set_code_word(code::stringAreaSize, sizes.string_area_size);
  pc.set_code_word(code::arrayAreaParagraphs, sizes.array_area_paragraphs);
  pc.set_code_word(code::lowDataClearSize, std::uint16_t(sizes.low_data_size - format::kRuntimeStateSize));
  pc.set_code_word(code::indexAreaRequest, c.symbols->index_area_size());
  pc.set_code_word(code::dataTableStart, format::kGeneratedCodeStart);
  data.set(var::objectSize, sizes.code_end);

  // A program run in memory needs the library whatever the mode: the parameter block is
  // only for the external front end's files.
  if (data.get(var::frontEndMode) && !s.has(mode::kRunAfter)) {
    const std::uint16_t block[] = {sizes.main_entry,         sizes.code_paragraphs(),  sizes.low_data_size,
                                   sizes.float_area_size,    sizes.string_area_size,   sizes.array_area_paragraphs,
                                   c.symbols->index_area_size(), format::kGeneratedCodeStart};
    for (std::size_t i = 0; i < std::size(block); ++i) s.set_word(std::uint16_t(kParameterBlock + 2 * i), block[i]);
    return;
  }
  const std::uint8_t hosted = pc.code_byte(code::hostedFlag);
  pc.set_code_byte(code::hostedFlag, 0);
  copy_between(pc.machine().memory(), pc.code_segment(), s.output_segment, format::kVectorStart,
               format::kGeneratedCodeStart);
  pc.set_code_byte(code::hostedFlag, hosted);
  s.set_byte(code::fileBufferCount, sizes.file_buffers);
  // The random generator's state is the operands of NextRandomWord's first instructions:
  // the image takes it as assembled, not as the development system's generator has it now,
  // so an image does not depend on when it was compiled (start-up seeds it anyway).
  const std::span<const std::uint8_t> library = runtime::image_bytes();
  for (const std::uint16_t at : {code::randomW, std::uint16_t(code::randomW + 1), code::randomX})
    s.set_byte(at, library[at - runtime::kImageOrigin]);
}

// The fields that make the image a stand-alone .COM program.
void select_standalone_start(Compilation& c, const ImageSizes& sizes) {
  CompileState& s = c.state;
  s.set_word(code::ProgramEntrySlot + 1, format::kStandaloneEntryDisplacement);
  s.set_word(code::standaloneDataParagraphs, sizes.code_paragraphs());
  s.set_word(code::standaloneStackParagraphs, std::uint16_t(sizes.data_paragraphs()));
  s.set_byte(code::consoleOptionsDefault, c.options.ibm_text_compatible ? 1 : 0);
}

// The file routines write from the Workspace's data segment: every piece goes through
// its print buffer.
bool write_piece(Compilation& c, workspace::WorkspaceFiles& file, std::span<const std::uint8_t> bytes) {
  workspace::WorkspaceData data = c.pc->data();
  for (std::size_t i = 0; i < bytes.size(); ++i)
    data.set(runtime::ByteField{std::uint16_t(var::printBuffer + i)}, bytes[i]);
  return file.write_block(var::printBuffer, std::uint16_t(bytes.size()));
}

// The output segment's bytes from `from` up to `end`.
bool write_from_output_segment(Compilation& c, workspace::WorkspaceFiles& file, std::uint16_t from,
                               std::uint16_t end) {
  std::array<std::uint8_t, var::kPrintBufferSize> piece;
  while (from < end) {
    const std::uint16_t count = std::min<std::uint16_t>(std::uint16_t(end - from), var::kPrintBufferSize);
    for (std::uint16_t i = 0; i < count; ++i) piece[i] = c.state.byte(std::uint16_t(from + i));
    if (!write_piece(c, file, std::span(piece).first(count))) return false;
    from = std::uint16_t(from + count);
  }
  return true;
}

ImageOutcome write_file(Compilation& c, const ImageSizes& sizes) {
  WorkspacePc& pc = *c.pc;
  CompileState& s = c.state;
  workspace::WorkspaceData data = pc.data();
  std::string name = data.name(var::targetName);
  if (name.empty()) name = data.name(var::fileName);
  name = output_file_name(name, s.has(mode::kComFile), workspace::error_report_file_open(pc));
  const bool one_step = s.has(mode::kListErrors);  // the only compile that both lists and writes
  if (one_step) pc.print_line("Saving " + name);

  workspace::WorkspaceFiles file(pc);
  bool written = file.create(name);
  if (written) {
    if (s.has(mode::kComFile)) {
      written = write_from_output_segment(c, file, format::kVectorStart, sizes.code_end);
    } else {
      written = write_piece(c, file, chain_header(sizes)) &&
                write_from_output_segment(c, file, format::kGeneratedCodeStart, sizes.code_end);
    }
  }
  // Buffer 1 is closed in every case; the first failure's text is the one reported (the
  // close of a file that never opened has a text of its own).
  const std::string failure = written ? "" : file.error_text();
  const bool closed = file.close();
  if (written && closed) return ImageOutcome::kWritten;
  const std::string text = written ? file.error_text() : failure;
  if (one_step) {
    pc.print_line(text);
  } else {
    data.set_counted_string(runtime::state::secondStringBuffer, text);
    data.set(var::messageNumber, std::uint16_t(0xFF));  // the Editor shows the text
  }
  return ImageOutcome::kFileError;
}

ImageOutcome run_in_memory(Compilation& c, const ImageSizes& sizes) {
  WorkspacePc& pc = *c.pc;
  CompileState& s = c.state;
  pc::Machine& machine = pc.machine();
  pc::Registers& r = pc.regs();
  workspace::WorkspaceData data = pc.data();
  const bool from_editor = !s.has(mode::kDirectStatement);
  if (from_editor) {
    data.set(field::textAttribute, std::uint8_t(0x07));
    pc.call(code::ClearScreen);
  }
  // The program's data segment starts with the Workspace's graphics scaling and console
  // settings. The image's run-time records the Workspace's PSP as its memory block: its
  // start-up gives what it does not need back to DOS, and EndProgram takes it all again.
  const std::uint16_t program_data = std::uint16_t(s.output_segment + sizes.code_paragraphs());
  auto copy_settings = [&](std::uint16_t from, std::uint16_t to) {
    copy_between(machine.memory(), from, to, runtime::state::hostedCopyArea, runtime::state::hostedCopyEnd);
    copy_between(machine.memory(), from, to, kConsoleFieldsFirst, kConsoleFieldsEnd);
  };
  copy_settings(pc.data_segment(), program_data);
  s.set_word(code::pspSegment, pc.code_segment());
  // Start-up keeps the data segment in this field, and a chain load moves it: the settings
  // come back from wherever the program's data segment ended.
  s.set_word(code::standaloneDataParagraphs, program_data);

  const pc::FarPtr break_vector = machine.vector(0x23);
  const pc::Registers workspace_registers = r;
  r.seg[pc::DS] = r.seg[pc::ES] = program_data;
  const pc::Machine::RunResult result = machine.call_far({s.output_segment, format::kHostedStart});
  r = workspace_registers;
  if (result.end != pc::Machine::RunEnd::kReturned) throw workspace::RunEnded{};

  copy_settings(s.word(code::standaloneDataParagraphs), pc.data_segment());
  pc.call(code::FileErrorHandlerOn);
  if (from_editor) {
    for (const std::uint16_t tone : {kFirstTone, kSecondTone}) {
      r.w[pc::BX] = tone;
      r.w[pc::AX] = kToneDuration;
      pc.call(code::SoundSlot);
    }
    r.w[pc::AX] = 0x0000;  // wait for a key, through the BIOS: the Workspace's key handlers stay out
    pc.interrupt(0x16);
    r.w[pc::AX] = data.get(var::editorVideoMode);
    pc.call(code::SetMode);
  }
  s.current_line_number = 0;
  s.current_line_flags = 0;
  s.line_ordinal = 0;
  machine.set_vector(0x23, break_vector);
  return ImageOutcome::kRan;
}

}  // namespace

ImageSizes image_sizes(const Compilation& c) {
  const AllocationMarks& marks = c.symbols->marks();
  return {.code_end = c.state.code_pointer,
          .main_entry = c.state.main_entry,
          .low_data_size = marks.low_data,
          .float_area_size = marks.float_area,
          .string_area_size = marks.string_area,
          .array_area_paragraphs = marks.array_area,
          .file_buffers = c.options.file_buffers};
}

std::uint16_t free_kilobytes(Compilation& c) {
  c.pc->interrupt(0x12);
  return memory_left(c.state.output_segment, image_sizes(c), c.pc->regs().w[pc::AX]).value_or(0);
}

std::uint32_t ImageSizes::data_paragraphs() const {
  return paragraphs(low_data_size) + paragraphs(float_area_size) + paragraphs(string_area_size) +
         array_area_paragraphs;
}

std::string output_file_name(std::string_view name, bool com_file, bool front_end_mode) {
  const std::string_view extension = com_file ? (front_end_mode ? ".WOM" : ".COM") : ".CHN";
  std::size_t end = name.size();
  for (std::size_t i = name.size(); i-- > 0;) {
    if (name[i] == '\\' || name[i] == ':') break;
    if (name[i] == '.') {
      end = i;
      break;
    }
  }
  return std::string(name.substr(0, end)) + std::string(extension);
}

std::array<std::uint8_t, 20> chain_header(const ImageSizes& sizes) {
  std::array<std::uint8_t, 20> header{0x40, 0x04, 0x08, sizes.file_buffers};
  const std::uint16_t words[] = {format::kGeneratedCodeStart,
                                 sizes.code_paragraphs(),
                                 std::uint16_t(sizes.data_paragraphs()),
                                 sizes.low_data_size,
                                 sizes.float_area_size,
                                 sizes.string_area_size,
                                 std::uint16_t(sizes.code_end - format::kGeneratedCodeStart),
                                 sizes.main_entry};
  for (std::size_t i = 0; i < std::size(words); ++i) {
    header[4 + 2 * i] = std::uint8_t(words[i]);
    header[5 + 2 * i] = std::uint8_t(words[i] >> 8);
  }
  return header;
}

std::optional<std::uint16_t> memory_left(std::uint16_t image_segment, const ImageSizes& sizes,
                                         std::uint16_t bios_kilobytes) {
  // Each addition only grows the total, so the last one decides.
  const std::uint32_t total =
      std::uint32_t(image_segment) + format::kStackParagraphs + sizes.code_paragraphs() + sizes.data_paragraphs();
  if (total > 0xFFFF) return std::nullopt;
  const std::uint32_t kilobytes_used = total / 64 + 1;
  if (kilobytes_used >= bios_kilobytes) return std::nullopt;
  return std::uint16_t(bios_kilobytes - kilobytes_used);
}

ImageOutcome complete_image(Compilation& c) {
  CompileState& s = c.state;
  if (s.has(mode::kErrorSeen)) return ImageOutcome::kNotOutput;
  const ImageSizes sizes = image_sizes(c);
  // The stand-alone start adds the data paragraphs to a segment in one 16-bit word.
  if (sizes.data_paragraphs() > 0xFFFF) throw CompileError{Message::kOutOfMemory};
  fill_image(c, sizes);

  if (s.has(mode::kToDisk)) {  // a file is written whatever memory the PC has now
    select_standalone_start(c, sizes);
    return write_file(c, sizes);
  }
  c.pc->interrupt(0x12);
  const std::optional<std::uint16_t> left = memory_left(s.output_segment, sizes, c.pc->regs().w[pc::AX]);
  if (!left) throw CompileError{Message::kOutOfMemory};
  c.pc->data().set(field::freeKilobytes, *left);
  if (s.has(mode::kRunAfter)) return run_in_memory(c, sizes);
  return ImageOutcome::kChecked;
}

}  // namespace torvik::compiler
