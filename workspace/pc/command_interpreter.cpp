#include "workspace/pc/command_interpreter.h"

#include "runtime/runtime_symbols.h"

namespace torvik::workspace {
namespace {

constexpr std::uint16_t kEnvironmentPointer = 0x2C;  // in the PSP
constexpr std::uint16_t kMaxEnvironment = 0x8000;
constexpr std::uint16_t kFileNotFound = 2;
// Where the call's arguments lie in the print buffer: the program's path, the
// parameter block and two blank FCBs. The command tail is in the second string buffer.
constexpr std::uint16_t kPath = var::printBuffer;
constexpr std::uint16_t kBlock = var::printBuffer + 128;
constexpr std::uint16_t kFcbs = var::printBuffer + 160;
constexpr std::uint16_t kTail = runtime::state::secondStringBuffer;
constexpr std::size_t kMaxCommand = 122;  // with " /C " and the CR, a tail fits in 127 bytes

// The value of COMSPEC in the development system's environment, or "".
std::string comspec(WorkspacePc& pc) {
  const pc::Memory& m = pc.machine().memory();
  const std::uint32_t base = pc::linear_address(pc.code_word(kEnvironmentPointer), 0);
  std::string entry;
  for (std::uint32_t i = 0; i < kMaxEnvironment; ++i) {
    const char c = char(m.read8(base + i));
    if (c != 0) {
      entry += c;
      continue;
    }
    if (entry.empty()) break;  // the empty string that ends the environment
    if (entry.starts_with("COMSPEC=")) return entry.substr(8);
    entry.clear();
  }
  return "";
}

void put(WorkspacePc& pc, std::uint16_t offset, std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i)
    pc.machine().memory().write8(pc::linear_address(pc.data_segment(), std::uint16_t(offset + i)),
                                 std::uint8_t(bytes[i]));
}

void put_word(WorkspacePc& pc, std::uint16_t offset, std::uint16_t value) {
  pc.machine().memory().write16(pc::linear_address(pc.data_segment(), offset), value);
}

// DOS function 4Ah on the development system's own block.
void resize_own_block(WorkspacePc& pc, std::uint16_t paragraphs) {
  pc.regs().w[pc::AX] = 0x4A00;
  pc.regs().w[pc::BX] = paragraphs;
  pc.interrupt(0x21, pc.code_segment());
}

}  // namespace

InterpreterRun run_command_interpreter(WorkspacePc& pc, std::string_view command) {
  const std::string path = comspec(pc);
  if (path.empty() || path.size() > 127) return {kFileNotFound};
  const std::string tail = command.empty() ? "" : " /C " + std::string(command.substr(0, kMaxCommand));
  put(pc, kPath, path + '\0');
  put(pc, kTail, std::string(1, char(tail.size())) + tail + '\r');
  for (const std::uint16_t fcb : {kFcbs, std::uint16_t(kFcbs + 16)})
    put(pc, fcb, std::string("\0           \0\0\0\0", 16));
  put_word(pc, kBlock, 0);  // the development system's environment
  const std::uint16_t pointers[] = {kTail, kFcbs, std::uint16_t(kFcbs + 16)};
  for (std::size_t i = 0; i < 3; ++i) {
    put_word(pc, std::uint16_t(kBlock + 2 + 4 * i), pointers[i]);
    put_word(pc, std::uint16_t(kBlock + 4 + 4 * i), pc.data_segment());
  }

  // The block keeps the code and data segments up to the end of the program text.
  const std::uint32_t text_end = pc.data().get(var::textEnd);
  resize_own_block(pc, std::uint16_t(pc.data_segment() - pc.code_segment() + (text_end + 1 + 15) / 16));
  pc.regs().w[pc::AX] = 0x4B00;
  pc.regs().w[pc::DX] = kPath;
  pc.regs().w[pc::BX] = kBlock;
  pc.interrupt(0x21);
  InterpreterRun outcome;
  if (pc.carry()) {
    outcome.dos_error = pc.regs().w[pc::AX];
  } else {
    pc.regs().w[pc::AX] = 0x4D00;
    pc.interrupt(0x21);
    outcome.exit_code = pc.regs()[pc::AL];
  }
  // Everything back: the most the block can have, as after a program's run.
  resize_own_block(pc, 0xFFFF);
  resize_own_block(pc, pc.regs().w[pc::BX]);
  return outcome;
}

}  // namespace torvik::workspace
