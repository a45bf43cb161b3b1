#include "platform/cpu/fpu_opcode_table.h"

#include <array>

namespace pc::opcodes {

namespace {

using enum FpuOperand;
using Rows = std::array<FpuInstruction, 8>;

// D8 DA DC DE memory forms: ST = ST op memory (or a comparison), by the reg field; the
// integer forms' names begin with FI.
constexpr Rows arithmetic(bool integer, FpuOperand size) {
  return {{{integer ? "FIADD" : "FADD", size}, {integer ? "FIMUL" : "FMUL", size},
           {integer ? "FICOM" : "FCOM", size}, {integer ? "FICOMP" : "FCOMP", size},
           {integer ? "FISUB" : "FSUB", size}, {integer ? "FISUBR" : "FSUBR", size},
           {integer ? "FIDIV" : "FDIV", size}, {integer ? "FIDIVR" : "FDIVR", size}}};
}

constexpr std::array<Rows, 8> kMemoryForms = {{
    arithmetic(false, kDword),
    {{{"FLD", kDword}, {}, {"FST", kDword}, {"FSTP", kDword},
      {"FLDENV", kUnsized}, {"FLDCW", kWord}, {"FNSTENV", kUnsized}, {"FNSTCW", kWord}}},
    arithmetic(true, kDword),
    {{{"FILD", kDword}, {}, {"FIST", kDword}, {"FISTP", kDword}, {}, {"FLD", kTbyte}, {}, {"FSTP", kTbyte}}},
    arithmetic(false, kQword),
    {{{"FLD", kQword}, {}, {"FST", kQword}, {"FSTP", kQword},
      {"FRSTOR", kUnsized}, {}, {"FNSAVE", kUnsized}, {"FNSTSW", kWord}}},
    arithmetic(true, kWord),
    {{{"FILD", kWord}, {}, {"FIST", kWord}, {"FISTP", kWord},
      {"FBLD", kTbyte}, {"FILD", kQword}, {"FBSTP", kTbyte}, {"FISTP", kQword}}},
}};

// Register forms with ST(i) as an operand. In DC and DE the reverse operations swap
// places: DC E0+i computes ST(i) = ST - ST(i), which is FSUBR ST(i),ST.
constexpr std::array<Rows, 8> kRegisterForms = {{
    {{{"FADD", kStStI}, {"FMUL", kStStI}, {"FCOM", kStI}, {"FCOMP", kStI},
      {"FSUB", kStStI}, {"FSUBR", kStStI}, {"FDIV", kStStI}, {"FDIVR", kStStI}}},
    {{{"FLD", kStI}, {"FXCH", kStI}, {}, {"FSTP", kStI}}},  // /2 /4-/7 by r/m below
    {},
    {},  // /4 by r/m below
    {{{"FADD", kStISt}, {"FMUL", kStISt}, {"FCOM", kStI}, {"FCOMP", kStI},
      {"FSUBR", kStISt}, {"FSUB", kStISt}, {"FDIVR", kStISt}, {"FDIV", kStISt}}},
    {{{"FFREE", kStI}, {"FXCH", kStI}, {"FST", kStI}, {"FSTP", kStI}}},
    {{{"FADDP", kStISt}, {"FMULP", kStISt}, {"FCOMP", kStI}, {},  // /3: FCOMPP below
      {"FSUBRP", kStISt}, {"FSUBP", kStISt}, {"FDIVRP", kStISt}, {"FDIVP", kStISt}}},
    {{{"FFREEP", kStI}, {"FXCH", kStI}, {"FSTP", kStI}, {"FSTP", kStI}}},
}};

// The register forms without operands, by r/m.
constexpr Rows kD9D0 = {{{"FNOP"}}};
constexpr Rows kD9E0 = {{{"FCHS"}, {"FABS"}, {}, {}, {"FTST"}, {"FXAM"}}};
constexpr Rows kD9E8 = {{{"FLD1"}, {"FLDL2T"}, {"FLDL2E"}, {"FLDPI"}, {"FLDLG2"}, {"FLDLN2"}, {"FLDZ"}}};
constexpr Rows kD9F0 = {{{"F2XM1"}, {"FYL2X"}, {"FPTAN"}, {"FPATAN"}, {"FXTRACT"}, {}, {"FDECSTP"}, {"FINCSTP"}}};
constexpr Rows kD9F8 = {{{"FPREM"}, {"FYL2XP1"}, {"FSQRT"}, {}, {"FRNDINT"}, {"FSCALE"}}};
constexpr Rows kDBE0 = {{{"FNENI"}, {"FNDISI"}, {"FNCLEX"}, {"FNINIT"}}};
constexpr Rows kDED8 = {{{}, {"FCOMPP"}}};

const Rows* by_rm(uint8_t escape, unsigned reg) {
  if (escape == 1) {
    switch (reg) {
      case 2: return &kD9D0;
      case 4: return &kD9E0;
      case 5: return &kD9E8;
      case 6: return &kD9F0;
      case 7: return &kD9F8;
      default: return nullptr;
    }
  }
  if (escape == 3 && reg == 4) return &kDBE0;
  if (escape == 6 && reg == 3) return &kDED8;
  return nullptr;
}

}  // namespace

FpuInstruction fpu_instruction(uint8_t escape, uint8_t modrm) {
  escape &= 7;
  const unsigned reg = (modrm >> 3) & 7;
  if ((modrm >> 6) != 3) return kMemoryForms[escape][reg];
  if (const Rows* rows = by_rm(escape, reg)) return (*rows)[modrm & 7];
  return kRegisterForms[escape][reg];
}

}  // namespace pc::opcodes
