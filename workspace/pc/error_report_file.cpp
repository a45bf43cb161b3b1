#include "workspace/pc/error_report_file.h"

#include <array>
#include <string_view>

#include "runtime/runtime_symbols.h"

namespace torvik::workspace {

namespace {

constexpr std::uint8_t kArchive = 0x20;
constexpr std::uint16_t kSlot = runtime::code::ConsoleOutputSlot;
constexpr std::uint16_t kWriterDisplacement = std::uint16_t(kErrorReportWriter - (kSlot + 3));

// push ax..ds; ds = cs; [char] = al; DOS 40h: one byte from [char] to [handle]; pop; ret
std::array<std::uint8_t, 33> writer_routine(std::uint16_t handle_at, std::uint16_t char_at) {
  const auto lo = [](std::uint16_t v) { return std::uint8_t(v); };
  const auto hi = [](std::uint16_t v) { return std::uint8_t(v >> 8); };
  return {0x50, 0x53, 0x51, 0x52, 0x1E,                      // push ax, bx, cx, dx, ds
          0x0E, 0x1F,                                        // push cs; pop ds
          0xA2, lo(char_at), hi(char_at),                    // mov [char], al
          0xB4, 0x40,                                        // mov ah, 40h
          0x8B, 0x1E, lo(handle_at), hi(handle_at),          // mov bx, [handle]
          0xB9, 0x01, 0x00,                                  // mov cx, 1
          0xBA, lo(char_at), hi(char_at),                    // mov dx, char
          0xCD, 0x21,                                        // int 21h
          0x1F, 0x5A, 0x59, 0x5B, 0x58,                      // pop ds, dx, cx, bx, ax
          0xC3,                                              // ret
          0x00, 0x00,                                        // handle
          0x00};                                             // char
}

}  // namespace

bool open_error_report_file(WorkspacePc& pc) {
  // DOS reads the name from the data segment: the print buffer holds it for the call.
  const std::string_view name = kErrorReportFileName;
  WorkspaceData data = pc.data();
  for (std::size_t i = 0; i <= name.size(); ++i)
    data.set(runtime::ByteField{std::uint16_t(var::printBuffer + i)}, std::uint8_t(i < name.size() ? name[i] : 0));
  pc::Registers& r = pc.regs();
  r.w[pc::AX] = 0x3C00;
  r.w[pc::CX] = kArchive;
  r.w[pc::DX] = var::printBuffer;
  pc.interrupt(0x21);
  if (pc.carry()) return false;
  const std::uint16_t handle = r.w[pc::AX];

  constexpr std::uint16_t kHandleAt = kErrorReportWriter + 30, kCharAt = kHandleAt + 2;
  const auto routine = writer_routine(kHandleAt, kCharAt);
  for (std::size_t i = 0; i < routine.size(); ++i) pc.set_code_byte(std::uint16_t(kErrorReportWriter + i), routine[i]);
  pc.set_code_word(kHandleAt, handle);
  pc.set_code_byte(kSlot, runtime::format::kNearJump);
  pc.set_code_word(kSlot + 1, kWriterDisplacement);
  // Strings must go through the slot too, not straight into video memory (start-up has
  // already taken the configured option aside).
  data.set(runtime::field::consoleOptions, std::uint8_t(data.get(runtime::field::consoleOptions) & ~1));
  return true;
}

bool error_report_file_open(WorkspacePc& pc) {
  return pc.code_byte(kSlot) == runtime::format::kNearJump && pc.code_word(kSlot + 1) == kWriterDisplacement;
}

}  // namespace torvik::workspace
