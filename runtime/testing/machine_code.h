// A few 8086 instructions as bytes, for test programs placed after the library: enough
// to call its routines by address, pass values in registers and end the program.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "runtime/host/runtime_format.h"

namespace torvik::runtime {

enum class Word : std::uint8_t { ax = 0, cx = 1, dx = 2, bx = 3, sp = 4, bp = 5, si = 6, di = 7 };

class MachineCode {
 public:
  explicit MachineCode(std::uint16_t origin = format::kGeneratedCodeStart) : origin_(origin) {}

  std::uint16_t here() const { return std::uint16_t(origin_ + bytes_.size()); }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  MachineCode& raw(std::initializer_list<std::uint8_t> bytes);
  MachineCode& word(std::uint16_t value);
  MachineCode& mov(Word reg, std::uint16_t value);  // MOV r16, imm16
  MachineCode& mov_al(std::uint8_t value);
  MachineCode& call(std::uint16_t target);          // CALL rel16
  MachineCode& jmp(std::uint16_t target);           // JMP rel16
  MachineCode& interrupt(std::uint8_t number);      // INT n
  MachineCode& ret() { return raw({0xC3}); }
  // Each character through the console output slot (AL = character).
  MachineCode& print(std::string_view text);

 private:
  std::uint16_t origin_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace torvik::runtime
