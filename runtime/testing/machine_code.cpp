#include "runtime/testing/machine_code.h"

namespace torvik::runtime {

MachineCode& MachineCode::raw(std::initializer_list<std::uint8_t> bytes) {
  bytes_.insert(bytes_.end(), bytes);
  return *this;
}

MachineCode& MachineCode::word(std::uint16_t value) { return raw({std::uint8_t(value), std::uint8_t(value >> 8)}); }

MachineCode& MachineCode::mov(Word reg, std::uint16_t value) {
  raw({std::uint8_t(0xB8 + std::uint8_t(reg))});
  return word(value);
}

MachineCode& MachineCode::mov_al(std::uint8_t value) { return raw({0xB0, value}); }

MachineCode& MachineCode::call(std::uint16_t target) {
  raw({0xE8});
  return word(std::uint16_t(target - (here() + 2)));
}

MachineCode& MachineCode::jmp(std::uint16_t target) {
  raw({format::kNearJump});
  return word(std::uint16_t(target - (here() + 2)));
}

MachineCode& MachineCode::interrupt(std::uint8_t number) { return raw({0xCD, number}); }

MachineCode& MachineCode::print(std::string_view text) {
  for (char c : text) mov_al(std::uint8_t(c)).call(code::ConsoleOutputSlot);
  return *this;
}

}  // namespace torvik::runtime
