/*
 * Builds a .COM image from the library and some glue code, lets the emulated DOS load it, and then
 * runs library routines and interrupts inside the machine for native callers. load comes first,
 * since the other members work through the machine and code segment it records. A call writes a
 * few instructions into the trampoline and enters them with a far call; arguments and results
 * travel in the CPU registers and the PC's memory. If the run ends inside such a call, RunEnded is
 * thrown past the caller.
 */
#include "workspace/pc/workspace_pc.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/dos/dos.h"
#include "runtime/runtime_symbols.h"

namespace torvik::workspace {
namespace {

constexpr std::uint16_t kOrigin = runtime::kImageOrigin;

// Takes an offset in the code segment, not an index: the image starts at kOrigin. The low byte
// goes first, and the vector must already reach past both bytes.
void put_word(std::vector<std::uint8_t>& bytes, std::uint16_t offset, std::uint16_t value) {
  bytes[offset - kOrigin] = std::uint8_t(value);
  bytes[offset - kOrigin + 1] = std::uint8_t(value >> 8);
}

// A folder of its own for the program file while DOS loads it.
class PrivateFolder {
 public:
  PrivateFolder() {
    // mkdtemp replaces the X's in place and creates the folder. On failure path_ stays empty,
    // which load checks.
    std::string pattern = (std::filesystem::temp_directory_path() / "torvik-ws-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~PrivateFolder() {
    // With an error code, remove_all reports a failed removal there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

std::string WorkspacePc::load(pc::Machine& machine, const std::vector<std::string>& args, std::function<void()> start,
                              std::function<void()> key_handler, const SavedOptions& saved) {
  machine_ = &machine;
  options_ = saved.system;
  // The library with its options, then the glue; the entry slot jumps to the Workspace start.
  std::vector<std::uint8_t> bytes(runtime::image_bytes().begin(), runtime::image_bytes().end());
  for (const auto& [offset, value] : runtime::runtime_option_bytes(saved.runtime)) bytes[offset - kOrigin] = value;
  // The image must have its full length before the glue is written, because the writes below index
  // into it. The added bytes start as zero.
  bytes.resize(glue::kEnd - kOrigin, 0);
  const std::uint8_t retf = 0xCB;
  const std::uint8_t end_with_code_1[] = {0xB8, 0x01, 0x4C, 0xCD, 0x21};  // should the start return
  const pc::FarPtr start_stub = machine.add_rom_stub(std::move(start), end_with_code_1);
  bytes[0] = runtime::format::kNearJump;
  // A near jump counts from the byte after its three bytes: an entry at 5000h would need 5000h -
  // 103h = 4EFDh.
  put_word(bytes, kOrigin + 1, std::uint16_t(glue::kEntry - (kOrigin + 3)));
  bytes[glue::kEntry - kOrigin] = 0xEA;  // JMP FAR
  put_word(bytes, glue::kEntry + 1, start_stub.offset);
  put_word(bytes, glue::kEntry + 3, start_stub.segment);
  // Interrupts are enabled before the HLT, or no timer tick could end it.
  const std::uint8_t halt[] = {0xFB, 0xF4, 0xCB};
  std::copy(std::begin(halt), std::end(halt), bytes.begin() + (glue::kHalt - kOrigin));
  // A function-key handler calls the host and resumes the key read at keyRestart.
  const pc::FarPtr key_stub = machine.add_rom_stub(std::move(key_handler), std::span(&retf, 1));
  bytes[glue::kKeyHandler - kOrigin] = 0x9A;  // CALL FAR
  put_word(bytes, glue::kKeyHandler + 1, key_stub.offset);
  put_word(bytes, glue::kKeyHandler + 3, key_stub.segment);
  // An indirect jump through the word at DS:keyRestart, so DS must be the Workspace data segment
  // when the handler runs.
  const std::uint8_t jump_restart[] = {0xFF, 0x26, std::uint8_t(runtime::state::keyRestart),
                                       std::uint8_t(runtime::state::keyRestart >> 8)};
  // The jump follows the five bytes of the CALL FAR, where the host service returns.
  std::copy(std::begin(jump_restart), std::end(jump_restart), bytes.begin() + (glue::kKeyHandler + 5 - kOrigin));

  PrivateFolder folder;
  if (folder.path().empty()) return "cannot create a temporary folder for the development system";
  const std::filesystem::path file = folder.path() / "TORVIK.COM";
  {
    // The inner block closes the stream, so the file is written out before DOS opens it.
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) return "cannot write the development system's program file";
  }
  if (std::string message = machine.dos().load_program(file, args); !message.empty()) return message;
  // A .COM program's code segment is its program segment prefix, with the image at 0100h in it.
  code_segment_ = machine.dos().current_psp();
  // The data segment up to the program text must lie in the memory DOS gave the program.
  const std::uint32_t needed = data_segment() + (var::programText + var::kEndRecordSize + 15) / 16;
  // Word 2 of the prefix is the segment just past the program's memory, so both sides count
  // paragraphs from address 0. The message divides by 64 paragraphs per KB and adds one: 8192
  // gives 129 KB.
  if (code_word(0x0002) < needed)
    return "the development system needs more memory than --memory " + std::to_string(machine.config().memory_kb) +
           " leaves it (about " + std::to_string(needed / 64 + 1) + " KB)";
  return "";
}

void WorkspacePc::run_glue(std::uint16_t offset) { run_glue(offset, data_segment()); }

void WorkspacePc::run_glue(std::uint16_t offset, std::uint16_t es) {
  pc::Registers& r = regs();
  // DS and ES are set anew for every call, so nothing depends on what the last routine left in
  // them. The other registers go in as the caller set them.
  r.seg[pc::DS] = data_segment();
  r.seg[pc::ES] = es;
  const pc::Machine::RunResult result = machine_->call_far({code_segment_, offset});
  if (result.end != pc::Machine::RunEnd::kReturned) throw RunEnded{};
}

void WorkspacePc::call(std::uint16_t routine) {
  set_code_byte(glue::kTrampoline, 0xE8);  // CALL rel16
  // The displacement wraps in 16 bits, which reaches routines below the trampoline: from 5000h to
  // 0200h it is 0200h - 5003h = B1FDh. The routine returns near to the RETF behind the call, and
  // that ends the far call.
  set_code_word(glue::kTrampoline + 1, std::uint16_t(routine - (glue::kTrampoline + 3)));
  set_code_byte(glue::kTrampoline + 3, 0xCB);
  run_glue(glue::kTrampoline);
}

void WorkspacePc::interrupt(std::uint8_t number) { interrupt(number, data_segment()); }

void WorkspacePc::interrupt(std::uint8_t number, std::uint16_t es) {
  // Uses the same bytes as call, which is why both write their whole sequence each time.
  set_code_byte(glue::kTrampoline, 0xCD);  // INT n
  set_code_byte(glue::kTrampoline + 1, number);
  set_code_byte(glue::kTrampoline + 2, 0xCB);
  run_glue(glue::kTrampoline, es);
}

void WorkspacePc::halt() { run_glue(glue::kHalt); }

void WorkspacePc::print(std::string_view text) {
  while (!text.empty()) {
    // Text longer than the print buffer goes out in several pieces; empty text calls nothing.
    const std::string_view piece = text.substr(0, var::kPrintBufferSize);
    for (std::size_t i = 0; i < piece.size(); ++i)
      machine_->memory().write8(pc::linear_address(data_segment(), std::uint16_t(var::printBuffer + i)),
                                std::uint8_t(piece[i]));
    regs().w[pc::SI] = var::printBuffer;
    regs().w[pc::CX] = std::uint16_t(piece.size());
    call(runtime::code::PrintChars);
    text.remove_prefix(piece.size());
  }
}

void WorkspacePc::print_line(std::string_view text) {
  print(text);
  new_line();
}

void WorkspacePc::new_line() { call(runtime::code::NewLine); }

SavedOptions WorkspacePc::saved_options() {
  // The library's options are read back from the loaded code segment, so changes made since load
  // are included.
  return {options_, runtime::read_runtime_options([this](std::uint16_t offset) { return code_byte(offset); })};
}

void WorkspacePc::set_runtime_options(const runtime::RuntimeOptions& options) {
  for (const auto& [offset, value] : runtime::runtime_option_bytes(options)) set_code_byte(offset, value);
}

std::uint8_t WorkspacePc::code_byte(std::uint16_t offset) {
  return machine_->memory().read8(pc::linear_address(code_segment_, offset));
}
void WorkspacePc::set_code_byte(std::uint16_t offset, std::uint8_t value) {
  machine_->memory().write8(pc::linear_address(code_segment_, offset), value);
}
std::uint16_t WorkspacePc::code_word(std::uint16_t offset) {
  // The second offset wraps within the segment: a word at FFFFh takes its high byte from offset 0.
  return std::uint16_t(code_byte(offset) | code_byte(std::uint16_t(offset + 1)) << 8);
}
void WorkspacePc::set_code_word(std::uint16_t offset, std::uint16_t value) {
  set_code_byte(offset, std::uint8_t(value));
  set_code_byte(std::uint16_t(offset + 1), std::uint8_t(value >> 8));
}

std::string WorkspacePc::command_tail() {
  const std::uint8_t length = code_byte(0x80);
  std::string tail;
  // The length byte is at 80h and the text starts at 81h. The limit of 127 ends it at FFh, just
  // before the program's image, whatever the length byte says.
  for (std::uint16_t i = 0; i < length && i < 127; ++i) tail += char(code_byte(std::uint16_t(0x81 + i)));
  return tail;
}

}  // namespace torvik::workspace
