// Test images for the screen-mode services: the library with a program after it that
// calls the library's routines by address and keeps what the test looks at in a block
// of result bytes in the code segment, read after the run.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "runtime/testing/image_run.h"
#include "runtime/testing/machine_code.h"

namespace torvik::runtime::modes_test {

// What the emulated PC's display hardware is.
struct Adapter {
  const char* name;
  pc::AdapterKind kind;
  pc::SecondDisplay second = pc::SecondDisplay::kNone;
  bool vesa = false;  // a VGA with a VESA BIOS
};

inline const Adapter kVesaVga{"vga", pc::AdapterKind::kVga, pc::SecondDisplay::kNone, true};
inline const Adapter kVga{"vga without VESA", pc::AdapterKind::kVga};
inline const Adapter kEga{"ega", pc::AdapterKind::kEga};
inline const Adapter kCga{"cga", pc::AdapterKind::kCga};
inline const Adapter kMcga{"mcga", pc::AdapterKind::kMcga};
inline const Adapter kMda{"mda", pc::AdapterKind::kMda};
inline const Adapter kHercules{"hercules", pc::AdapterKind::kHercules};
inline const Adapter kVesaVgaMda{"vga+mda", pc::AdapterKind::kVga, pc::SecondDisplay::kMda, true};
inline const Adapter kVesaVgaHercules{"vga+hercules", pc::AdapterKind::kVga, pc::SecondDisplay::kHercules, true};
inline const Adapter kVgaMda{"vga+mda without VESA", pc::AdapterKind::kVga, pc::SecondDisplay::kMda};
inline const Adapter kVgaHercules{"vga+hercules without VESA", pc::AdapterKind::kVga, pc::SecondDisplay::kHercules};

inline ImageRunOptions options_for(const Adapter& adapter) {
  ImageRunOptions options;
  options.machine.adapter = adapter.kind;
  options.machine.second_display = adapter.second;
  options.machine.vesa = adapter.vesa;
  return options;
}

class ScreenProgram {
 public:
  static constexpr std::uint16_t kResultBytes = 256;
  static constexpr std::uint16_t kResults = format::kGeneratedCodeStart + 2;  // after the DataTable

  ScreenProgram() : code_(std::uint16_t(kResults + kResultBytes)) {}

  MachineCode& code() { return code_; }

  // MODE n (AL = number, AH = flags) and SCREEN n.
  ScreenProgram& mode(std::uint16_t value) { return call_with_ax(code::SetMode, value); }
  ScreenProgram& screen(std::uint16_t value) { return call_with_ax(code::ScreenStatement, value); }
  ScreenProgram& call_with_ax(std::uint16_t routine, std::uint16_t ax) {
    code_.mov(Word::ax, ax).call(routine);
    return *this;
  }
  // INT 10h with AX (and BX).
  ScreenProgram& bios(std::uint16_t ax, std::uint16_t bx = 0) {
    code_.mov(Word::ax, ax).mov(Word::bx, bx).interrupt(0x10);
    return *this;
  }
  // A byte of RuntimeState := value.
  ScreenProgram& set_state(std::uint16_t offset, std::uint8_t value) {
    code_.raw({0xC6, 0x06}).word(offset).raw({value});
    return *this;
  }
  // Result bytes := AL, AX, or a RuntimeState byte or word.
  ScreenProgram& keep_al(std::uint16_t slot) { return store(0xA2, slot); }
  ScreenProgram& keep_ax(std::uint16_t slot) { return store(0xA3, slot); }
  ScreenProgram& keep_state_byte(std::uint16_t offset, std::uint16_t slot) {
    code_.raw({0xA0}).word(offset);
    return keep_al(slot);
  }
  ScreenProgram& keep_state_word(std::uint16_t offset, std::uint16_t slot) {
    code_.raw({0xA1}).word(offset);
    return keep_ax(slot);
  }

  CodeImage image() {
    code_.ret();
    CompiledMaterial material;
    material.bytes.assign(2 + kResultBytes + code_.bytes().size(), 0);
    material.bytes[1] = 0xFF;  // an empty DataTable: the end marker 00h FFh
    std::copy(code_.bytes().begin(), code_.bytes().end(), material.bytes.begin() + 2 + kResultBytes);
    material.main_entry = std::uint16_t(kResults + kResultBytes);
    return CodeImage(material, ProgramLayout{});
  }

  static std::uint8_t byte(const ImageRun& run, std::uint16_t slot) {
    return run.code_byte(std::uint16_t(kResults + slot));
  }
  static std::uint16_t word(const ImageRun& run, std::uint16_t slot) {
    return run.code_word(std::uint16_t(kResults + slot));
  }

 private:
  ScreenProgram& store(std::uint8_t opcode, std::uint16_t slot) {
    code_.raw({0x2E, opcode}).word(std::uint16_t(kResults + slot));  // mov [cs:slot], al/ax
    return *this;
  }

  MachineCode code_;
};

}  // namespace torvik::runtime::modes_test
