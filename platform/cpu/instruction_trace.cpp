#include "platform/cpu/instruction_trace.h"

#include <cstdio>

#include "platform/cpu/disassembler.h"

namespace pc {

namespace {

constexpr uint32_t kBytesShown = 8;
constexpr int kBytesColumn = 3 * kBytesShown;
constexpr int kTextColumn = 32;

// The flags O D I T S Z A P C, each its letter when set.
std::string flag_letters(uint16_t flags) {
  static constexpr struct {
    uint16_t mask;
    char letter;
  } kFlags[] = {{flag::OF, 'O'}, {flag::DF, 'D'}, {flag::IF, 'I'}, {flag::TF, 'T'}, {flag::SF, 'S'},
                {flag::ZF, 'Z'}, {flag::AF, 'A'}, {flag::PF, 'P'}, {flag::CF, 'C'}};
  std::string letters;
  for (const auto& f : kFlags) letters += (flags & f.mask) ? f.letter : '-';
  return letters;
}

}  // namespace

std::string trace_line(const Cpu& cpu) {
  const Registers& r = cpu.regs();
  const uint16_t cs = r.seg[CS];
  const Disassembly instruction = disassemble(cpu.memory(), cs, r.ip);

  std::string bytes;
  const uint32_t shown = instruction.length > kBytesShown ? kBytesShown - 1 : instruction.length;
  for (uint32_t i = 0; i < shown; ++i) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X ", cpu.memory().read8(linear_address(cs, uint16_t(r.ip + i))));
    bytes += hex;
  }
  if (shown < instruction.length) bytes += "..";

  char line[320];
  std::snprintf(line, sizeof line,
                "%04X:%04X  %-*s %-*s AX=%04X BX=%04X CX=%04X DX=%04X SI=%04X DI=%04X BP=%04X SP=%04X "
                "DS=%04X ES=%04X SS=%04X FL=%04X %s",
                cs, r.ip, kBytesColumn, bytes.c_str(), kTextColumn, instruction.text.c_str(), r.w[AX], r.w[BX], r.w[CX],
                r.w[DX], r.w[SI], r.w[DI], r.w[BP], r.w[SP], r.seg[DS], r.seg[ES], r.seg[SS], cpu.flags(),
                flag_letters(cpu.flags()).c_str());
  return line;
}

void InstructionTrace::before_instruction(Cpu& cpu) {
  if (filter_.range && !filter_.range->contains(cpu.regs().seg[CS], cpu.regs().ip)) return;
  out_ << trace_line(cpu) << '\n';
  ++lines_;
  if (filter_.first && lines_ >= *filter_.first) cpu.set_tracer(nullptr);
}

}  // namespace pc
