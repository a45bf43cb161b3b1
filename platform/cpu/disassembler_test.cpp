/*
 * Checks the disassembler in two ways: against tables of expected text, and against the processor
 * model itself. The tables feed byte sequences through one helper that compares text, length and
 * the truncation flag. The fixture at the end runs the same bytes on a CPU and infers an
 * instruction's length from where execution resumes, so the two decoders must agree. It rewrites
 * the code bytes and resets the CPU for each instruction, while one memory, with its interrupt
 * vectors, serves a whole test.
 */
#include "platform/cpu/disassembler.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/cpu/cpu.h"
#include "platform/cpu/opcode_table.h"

namespace pc {
namespace {

// Relative targets in the tables below count from this segment and offset, so changing kStart
// changes the expected text of the jumps and calls. The segment also lies outside ROM, which keeps
// FE F8 from decoding as a trap here.
constexpr uint16_t kCodeSegment = 0x1000;
constexpr uint16_t kStart = 0x0100;

struct Case {
  std::vector<uint8_t> bytes;
  const char* text;
};

// The length must equal the whole byte list, so each case holds exactly one instruction with its
// prefixes and no spare bytes after it. The text is streamed into the length and truncation
// failures to identify the case.
void expect_texts(const std::vector<Case>& cases, uint16_t segment = kCodeSegment, uint16_t offset = kStart) {
  for (const Case& c : cases) {
    const Disassembly d = disassemble(c.bytes, segment, offset);
    EXPECT_EQ(d.text, c.text);
    EXPECT_EQ(d.length, c.bytes.size()) << c.text;
    EXPECT_FALSE(d.truncated) << c.text;
  }
}

// An 8-bit displacement prints signed, so FE becomes -02 and 80 becomes -80, while a 16-bit one
// prints as the raw word, FFFE. Mode 0 with r/m 6 is a bare address, not [BP], which is why 8B 36
// takes two more bytes. The opcode's direction bit decides operand order: 88 C4 has reg AL and r/m
// AH and reads MOV AH,AL, whereas 8A puts the reg operand first.
TEST(Disassembler, EveryModrmAddressingForm) {
  expect_texts({
      {{0x8B, 0x00}, "MOV AX,[BX+SI]"},
      {{0x8B, 0x09}, "MOV CX,[BX+DI]"},
      {{0x8B, 0x12}, "MOV DX,[BP+SI]"},
      {{0x8B, 0x1B}, "MOV BX,[BP+DI]"},
      {{0x8B, 0x24}, "MOV SP,[SI]"},
      {{0x8B, 0x2D}, "MOV BP,[DI]"},
      {{0x8B, 0x36, 0xB4, 0x05}, "MOV SI,[05B4]"},
      {{0x8B, 0x3F}, "MOV DI,[BX]"},
      {{0x8A, 0x40, 0x02}, "MOV AL,[BX+SI+02]"},
      {{0x8A, 0x49, 0xFE}, "MOV CL,[BX+DI-02]"},
      {{0x8A, 0x52, 0x7F}, "MOV DL,[BP+SI+7F]"},
      {{0x8A, 0x5B, 0x80}, "MOV BL,[BP+DI-80]"},
      {{0x8A, 0x64, 0x00}, "MOV AH,[SI+00]"},
      {{0x8A, 0x6D, 0x10}, "MOV CH,[DI+10]"},
      {{0x8A, 0x76, 0xFC}, "MOV DH,[BP-04]"},
      {{0x8A, 0x7F, 0x01}, "MOV BH,[BX+01]"},
      {{0x8B, 0x80, 0x34, 0x12}, "MOV AX,[BX+SI+1234]"},
      {{0x8B, 0x8E, 0xFE, 0xFF}, "MOV CX,[BP+FFFE]"},
      {{0x8B, 0x97, 0x00, 0x80}, "MOV DX,[BX+8000]"},
      {{0x8B, 0xC3}, "MOV AX,BX"},
      {{0x8A, 0xE7}, "MOV AH,BH"},
      {{0x88, 0xC4}, "MOV AH,AL"},
      {{0x01, 0xD8}, "ADD AX,BX"},
      {{0x03, 0x47, 0x02}, "ADD AX,[BX+02]"},
      {{0x30, 0x25}, "XOR [DI],AH"},
  });
}

// A size appears only where the operands leave it open: C6 07 needs BYTE PTR, C6 C3 names BL and
// does not. LEA, LES and segment register moves print none. The sign-extended byte of opcode 83
// carries an explicit sign, +01, which sets it apart from the full word of opcode 81.
TEST(Disassembler, MemoryOperandsSayTheirSizeWhereNoRegisterDoes) {
  expect_texts({
      {{0xC7, 0x06, 0xB4, 0x05, 0x05, 0x00}, "MOV WORD PTR [05B4],0005"},
      {{0xC6, 0x07, 0x41}, "MOV BYTE PTR [BX],41"},
      {{0xC6, 0xC3, 0x41}, "MOV BL,41"},
      {{0xFE, 0x06, 0x34, 0x12}, "INC BYTE PTR [1234]"},
      {{0xFF, 0x37}, "PUSH WORD PTR [BX]"},
      {{0xD1, 0x27}, "SHL WORD PTR [BX],1"},
      {{0xD2, 0x0F}, "ROR BYTE PTR [BX],CL"},
      {{0x80, 0x3E, 0x34, 0x12, 0x00}, "CMP BYTE PTR [1234],00"},
      {{0x81, 0x47, 0x02, 0x00, 0x01}, "ADD WORD PTR [BX+02],0100"},
      {{0x83, 0x6E, 0xFE, 0x01}, "SUB WORD PTR [BP-02],+01"},
      {{0xF7, 0x1F}, "NEG WORD PTR [BX]"},
      {{0x8D, 0x46, 0xFC}, "LEA AX,[BP-04]"},
      {{0xC4, 0x1E, 0x34, 0x12}, "LES BX,[1234]"},
      {{0xC5, 0xF6}, "LDS SI,SI"},
      {{0x8C, 0x1F}, "MOV [BX],DS"},
  });
}

// Targets are the address after the instruction plus the signed displacement: 7C 10 gives 0102 +
// 10 = 0112, EB 80 gives 0102 - 80 = 0082, and E8 31 11 gives 0103 + 1131 = 1234. Far pointers
// store the offset before the segment. In the wrapping cases at FFF0, EB 20 gives FFF2 + 20 =
// 10012, cut to 0012.
TEST(Disassembler, ImmediatesAndTargets) {
  expect_texts({
      {{0xB8, 0x05, 0x00}, "MOV AX,0005"},
      {{0xB4, 0x4C}, "MOV AH,4C"},
      {{0x83, 0xC4, 0x02}, "ADD SP,+02"},
      {{0x83, 0xF8, 0xFF}, "CMP AX,-01"},
      {{0x81, 0xE2, 0xFF, 0x7F}, "AND DX,7FFF"},
      {{0x05, 0x34, 0x12}, "ADD AX,1234"},
      {{0xA8, 0x01}, "TEST AL,01"},
      {{0xCD, 0x21}, "INT 21"},
      {{0xCC}, "INT 3"},
      {{0x74, 0xFE}, "JE 0100"},
      {{0x7C, 0x10}, "JL 0112"},
      {{0xEB, 0x80}, "JMP 0082"},
      {{0xE8, 0x31, 0x11}, "CALL 1234"},
      {{0xE9, 0xFD, 0xFF}, "JMP 0100"},
      {{0xE2, 0xFE}, "LOOP 0100"},
      {{0xE3, 0x00}, "JCXZ 0102"},
      {{0x9A, 0x78, 0x56, 0x34, 0x12}, "CALL 1234:5678"},
      {{0xEA, 0x5B, 0xE0, 0x00, 0xF0}, "JMP F000:E05B"},
      {{0xC2, 0x04, 0x00}, "RET 0004"},
      {{0xCA, 0x02, 0x00}, "RETF 0002"},
      {{0xE4, 0x60}, "IN AL,60"},
      {{0xE7, 0x43}, "OUT 43,AX"},
      {{0xEC}, "IN AL,DX"},
      {{0xEF}, "OUT DX,AX"},
      {{0xA0, 0x34, 0x12}, "MOV AL,[1234]"},
      {{0xA3, 0x34, 0x12}, "MOV [1234],AX"},
      {{0xD4, 0x0A}, "AAM 0A"},
      {{0xD5, 0x10}, "AAD 10"},
  });
  // A target past FFFFh wraps inside the code segment.
  expect_texts({{{0xEB, 0x20}, "JMP 0012"}, {{0xE8, 0x00, 0x01}, "CALL 00F3"}}, kCodeSegment, 0xFFF0);
}

// Bits 5-3 of the second byte choose the operation, and with it the length: F6 with reg 0 or 1 is
// TEST and carries an immediate, while F6 D0 is NOT and ends after two bytes. Aliases must print
// as what they run as, so FF FE (reg 7) reads PUSH like FF F6 (reg 6), and C7 D8 ignores its reg
// field of 3.
TEST(Disassembler, GroupsByTheRegField) {
  expect_texts({
      {{0x80, 0xD7, 0x00}, "ADC BH,00"},
      {{0x82, 0xC0, 0x01}, "ADD AL,01"},
      {{0x81, 0xFB, 0x00, 0x10}, "CMP BX,1000"},
      {{0xD0, 0xC8}, "ROR AL,1"},
      {{0xD3, 0xFA}, "SAR DX,CL"},
      {{0xD0, 0xF0}, "SETMO AL,1"},
      {{0xD3, 0xF3}, "SETMOC BX,CL"},
      {{0xF6, 0xC4, 0x01}, "TEST AH,01"},
      {{0xF6, 0xCC, 0x01}, "TEST AH,01"},
      {{0xF7, 0xC1, 0x00, 0x80}, "TEST CX,8000"},
      {{0xF6, 0xD0}, "NOT AL"},
      {{0xF6, 0xE1}, "MUL CL"},
      {{0xF7, 0xEB}, "IMUL BX"},
      {{0xF7, 0xF3}, "DIV BX"},
      {{0xF7, 0x3F}, "IDIV WORD PTR [BX]"},
      {{0xFE, 0xC8}, "DEC AL"},
      {{0xFE, 0xD0}, "CALL AL"},
      {{0xFF, 0xD0}, "CALL AX"},
      {{0xFF, 0x1F}, "CALL FAR [BX]"},
      {{0xFF, 0x26, 0x34, 0x12}, "JMP WORD PTR [1234]"},
      {{0xFF, 0x2E, 0x34, 0x12}, "JMP FAR [1234]"},
      {{0xFF, 0xD8}, "CALL FAR AX"},
      {{0xFF, 0xF6}, "PUSH SI"},
      {{0xFF, 0xFE}, "PUSH SI"},
      {{0x8F, 0x06, 0x34, 0x12}, "POP WORD PTR [1234]"},
      {{0x8F, 0x4F, 0x02}, "POP WORD PTR [BX+02]"},
      {{0xC6, 0x7F, 0x02, 0x41}, "MOV BYTE PTR [BX+02],41"},
      {{0xC7, 0xD8, 0x34, 0x12}, "MOV AX,1234"},
  });
}

// Only the low two bits of the reg field pick a segment register: 8E F8 has reg 7 and means DS
// (3), 8C E3 has reg 4 and means ES (0). Opcodes 60-6F repeat the conditional jumps of 70-7F, and
// C0, C1, C8 and C9 repeat the returns at C2, C3, CA and CB.
TEST(Disassembler, SegmentRegistersAndTheUndocumentedForms) {
  expect_texts({
      {{0x8C, 0xD8}, "MOV AX,DS"},
      {{0x8E, 0xD0}, "MOV SS,AX"},
      {{0x8E, 0xC8}, "MOV CS,AX"},
      {{0x8E, 0xF8}, "MOV DS,AX"},
      {{0x8C, 0xE3}, "MOV BX,ES"},
      {{0x1E}, "PUSH DS"},
      {{0x07}, "POP ES"},
      {{0x0F}, "POP CS"},
      {{0x60, 0xFE}, "JO 0100"},
      {{0x6F, 0x00}, "JG 0102"},
      {{0xC0, 0x04, 0x00}, "RET 0004"},
      {{0xC1}, "RET"},
      {{0xC8, 0x02, 0x00}, "RETF 0002"},
      {{0xC9}, "RETF"},
      {{0xD6}, "SALC"},
      {{0xF1, 0x90}, "LOCK NOP"},
      {{0x90}, "NOP"},
      {{0x93}, "XCHG AX,BX"},
      {{0x9B}, "WAIT"},
      {{0xD7}, "XLAT"},
  });
}

// An override moves into the memory operand when the text has one, and otherwise stands in front,
// as in ES: NOP or before string instructions. F3 reads REPE only for the comparing string
// instructions, CMPS and SCAS. Of several repeat prefixes the last one wins, as with overrides.
TEST(Disassembler, PrefixesLandOnTheMemoryOperandOrBeforeTheInstruction) {
  expect_texts({
      {{0x26, 0x8B, 0x07}, "MOV AX,ES:[BX]"},
      {{0x2E, 0xFF, 0x1E, 0x18, 0x01}, "CALL FAR CS:[0118]"},
      {{0x36, 0xA1, 0x34, 0x12}, "MOV AX,SS:[1234]"},
      {{0x26, 0x3E, 0x8B, 0x07}, "MOV AX,DS:[BX]"},  // the last override counts
      {{0x26, 0x90}, "ES: NOP"},
      {{0x2E, 0xD7}, "CS: XLAT"},
      {{0xF3, 0xA4}, "REP MOVSB"},
      {{0xF3, 0xAB}, "REP STOSW"},
      {{0xF3, 0xA7}, "REPE CMPSW"},
      {{0xF2, 0xAE}, "REPNE SCASB"},
      {{0xF2, 0xF3, 0xA6}, "REPE CMPSB"},
      {{0xF3, 0x26, 0xA5}, "REP ES: MOVSW"},
      {{0xF3, 0xF7, 0xE9}, "REP IMUL CX"},
      {{0xF0, 0x87, 0x07}, "LOCK XCHG [BX],AX"},
      {{0xF0, 0x26, 0xFE, 0x07}, "LOCK INC BYTE PTR ES:[BX]"},
  });
}

// The reversed names depend on the destination. DC E1 has reg 4, which computes ST - ST(1) into
// ST(1), so it is FSUBR; D8 E9 has reg 5, which computes ST(1) - ST into ST, and is FSUBR too. The
// ESC number joins the low three opcode bits to the reg field: DE DA gives 6 * 8 + 3 = 33 hex,
// with r/m 2 shown as DX.
TEST(Disassembler, EscapesAsThe8087RunsThem) {
  expect_texts({
      {{0xD8, 0xC1}, "FADD ST,ST(1)"},
      {{0xD8, 0xD1}, "FCOM ST(1)"},
      {{0xD8, 0xE9}, "FSUBR ST,ST(1)"},
      {{0xDC, 0xC2}, "FADD ST(2),ST"},
      {{0xDC, 0xE1}, "FSUBR ST(1),ST"},
      {{0xDC, 0xF9}, "FDIV ST(1),ST"},
      {{0xDE, 0xC1}, "FADDP ST(1),ST"},
      {{0xDE, 0xE9}, "FSUBP ST(1),ST"},
      {{0xDE, 0xD9}, "FCOMPP"},
      {{0xD9, 0xC0}, "FLD ST(0)"},
      {{0xD9, 0xC9}, "FXCH ST(1)"},
      {{0xD9, 0xD0}, "FNOP"},
      {{0xD9, 0xE0}, "FCHS"},
      {{0xD9, 0xE5}, "FXAM"},
      {{0xD9, 0xE8}, "FLD1"},
      {{0xD9, 0xEB}, "FLDPI"},
      {{0xD9, 0xEE}, "FLDZ"},
      {{0xD9, 0xF2}, "FPTAN"},
      {{0xD9, 0xFA}, "FSQRT"},
      {{0xD9, 0xFD}, "FSCALE"},
      {{0xDB, 0xE2}, "FNCLEX"},
      {{0xDB, 0xE3}, "FNINIT"},
      {{0xDD, 0xC3}, "FFREE ST(3)"},
      {{0xDD, 0xD9}, "FSTP ST(1)"},
      {{0xDD, 0xCA}, "FXCH ST(2)"},  // reserved encodings named by what they do
      {{0xD9, 0xD9}, "FSTP ST(1)"},
      {{0xDF, 0xC1}, "FFREEP ST(1)"},
      {{0xD9, 0x06, 0x34, 0x12}, "FLD DWORD PTR [1234]"},
      {{0xDD, 0x07}, "FLD QWORD PTR [BX]"},
      {{0xDB, 0x2F}, "FLD TBYTE PTR [BX]"},
      {{0xDB, 0x3F}, "FSTP TBYTE PTR [BX]"},
      {{0xDF, 0x2F}, "FILD QWORD PTR [BX]"},
      {{0xDF, 0x37}, "FBSTP TBYTE PTR [BX]"},
      {{0xDE, 0x07}, "FIADD WORD PTR [BX]"},
      {{0xDA, 0x0F}, "FIMUL DWORD PTR [BX]"},
      {{0xDC, 0x76, 0xF8}, "FDIV QWORD PTR [BP-08]"},
      {{0xD9, 0x7E, 0xFE}, "FNSTCW WORD PTR [BP-02]"},
      {{0xDD, 0x3E, 0x34, 0x12}, "FNSTSW WORD PTR [1234]"},
      {{0xD9, 0x36, 0x00, 0x01}, "FNSTENV [0100]"},
      {{0xDD, 0x26, 0x00, 0x01}, "FRSTOR [0100]"},
      {{0x26, 0xDD, 0x1F}, "FSTP QWORD PTR ES:[BX]"},
      // Encodings that do nothing, in the 8086's own form: ESC, the 6-bit number, r/m.
      {{0xD9, 0x0F}, "ESC 09,[BX]"},
      {{0xDA, 0xC0}, "ESC 10,AX"},
      {{0xD9, 0xD1}, "ESC 0A,CX"},
      {{0xDE, 0xDA}, "ESC 33,DX"},
  });
}

// The same three bytes have different lengths by address. Outside ROM, F8 is an ordinary ModRM
// byte with reg 7 and r/m 0, so the instruction ends after two bytes and 21 belongs to the next
// one.
TEST(Disassembler, HostTrapOnlyInRom) {
  const std::vector<uint8_t> trap = {kTrapOpcode, kTrapModrm, 0x21};
  const Disassembly in_rom = disassemble(trap, 0xF000, 0xE000);
  EXPECT_EQ(in_rom.text, "TRAP 21");
  EXPECT_EQ(in_rom.length, 3u);
  const Disassembly in_ram = disassemble(trap, kCodeSegment, kStart);
  EXPECT_EQ(in_ram.text, "PUSH AL");
  EXPECT_EQ(in_ram.length, 2u);
}

TEST(Disassembler, TruncatedInstructionsReadNothingPastTheirBytes) {
  // Each case is the start of a longer instruction; what follows in `whole` must not be read.
  const std::vector<uint8_t> whole = {0xC7, 0x06, 0xB4, 0x05, 0x05, 0x00};
  // Starting at zero covers the empty span, which must report truncated with length 0.
  for (size_t available = 0; available < whole.size(); ++available) {
    const Disassembly d = disassemble(std::span(whole).first(available), kCodeSegment, kStart);
    EXPECT_TRUE(d.truncated) << available;
    EXPECT_EQ(d.length, available);
    EXPECT_EQ(d.text, "(truncated)");
  }
  // Each entry stops at a different point: before the ModRM byte, after prefixes with no opcode,
  // or inside a far pointer, a displacement or an immediate.
  const std::vector<std::vector<uint8_t>> starts = {
      {0x8B}, {0x26}, {0xF3, 0x26}, {0xEA, 0x00, 0x00, 0x00}, {0xD9}, {0xE8, 0x00}, {0x83, 0xC4}, {0x8B, 0x80, 0x34},
  };
  for (const std::vector<uint8_t>& bytes : starts) {
    const Disassembly d = disassemble(bytes, kCodeSegment, kStart);
    EXPECT_TRUE(d.truncated) << testing::PrintToString(bytes);
    EXPECT_EQ(d.length, bytes.size());
  }
}

// B8 sits at linear 1FFFF and its operand at 10000. A decoder that simply went on to linear 20000
// would miss the 1234.
TEST(Disassembler, MemoryBytesWrapInsideTheSegment) {
  Memory memory;
  memory.write8(linear_address(kCodeSegment, 0xFFFF), 0xB8);
  memory.write16(linear_address(kCodeSegment, 0x0000), 0x1234);
  const Disassembly d = disassemble(memory, kCodeSegment, 0xFFFF);
  EXPECT_EQ(d.text, "MOV AX,1234");
  EXPECT_EQ(d.length, 3u);
}

// Seven zero bytes after the opcode are enough for any operands, and a prefix finds the
// instruction 00 00 behind it.
TEST(Disassembler, EveryOpcodeDecodes) {
  for (unsigned opcode = 0; opcode < 256; ++opcode) {
    const std::vector<uint8_t> bytes = {uint8_t(opcode), 0, 0, 0, 0, 0, 0, 0};
    const Disassembly d = disassemble(bytes, kCodeSegment, kStart);
    EXPECT_FALSE(d.truncated) << opcode;
    EXPECT_GT(d.length, 0u) << opcode;
    EXPECT_FALSE(d.text.empty()) << opcode;
  }
}

// The processor itself says how long each instruction is: after one step, IP (or the
// return address a call or an interrupt pushed) lies past its bytes, or for a relative
// jump taken, that far from them. Every opcode with every second byte, the rest zeros
// (so that a divide by a zero operand traps).
class LengthAgreement : public ::testing::Test {
 protected:
  static constexpr uint16_t kDataSegment = 0x2000;
  // This differs from the code segment, so finding CS here at offset 0 after a step shows that an
  // interrupt was taken.
  static constexpr uint16_t kHandlerSegment = 0x3000;
  static constexpr uint16_t kStackTop = 0x1000;

  // Points all 256 vectors at 3000:0000. A vector is four bytes from linear address 0, offset word
  // first: vector 21 hex has its offset at 84 and its segment at 86.
  LengthAgreement() {
    for (unsigned vector = 0; vector < 256; ++vector) {
      memory.write16(vector * 4, 0);
      memory.write16(vector * 4 + 2, kHandlerSegment);
    }
  }

  // Where the processor resumes after the instruction at 1000:0100: the pushed return
  // address for a call or an interrupt, else IP.
  uint16_t resume_offset(const std::vector<uint8_t>& code, bool call) {
    memory.load(linear_address(kCodeSegment, kStart), code.data(), code.size());
    // The reset comes before the register setup, which would otherwise be lost.
    cpu.reset();
    Registers& r = cpu.regs();
    r.seg[CS] = kCodeSegment;
    r.seg[DS] = r.seg[ES] = r.seg[SS] = kDataSegment;
    r.w[SP] = kStackTop;
    r.ip = kStart;
    cpu.step();
    const bool interrupted = r.seg[CS] == kHandlerSegment && r.ip == 0;
    // Near calls, far calls and interrupts all push the return IP last, so it is the word at SS:SP
    // whichever of them ran.
    if (interrupted || call) return memory.read16(linear_address(r.seg[SS], r.w[SP]));
    return r.ip;
  }

  Memory memory;
  IoBus io;
  // Declared after memory and io because members are built in declaration order and this one is
  // initialised from both.
  Cpu cpu{memory, io, nullptr, nullptr};
};

TEST_F(LengthAgreement, EveryOpcodeWithEverySecondByte) {
  for (unsigned first = 0; first < 256; ++first) {
    for (unsigned second = 0; second < 256; ++second) {
      const std::vector<uint8_t> code = {uint8_t(first), uint8_t(second), 0, 0, 0, 0, 0, 0, 0, 0};
      const Disassembly d = disassemble(code, kCodeSegment, kStart);
      // The instruction proper, after any prefixes in the first byte.
      const size_t at = opcodes::is_prefix(opcodes::primary(code[0]).kind) ? 1 : 0;
      const opcodes::Row& row = opcodes::row_of(opcodes::primary(code[at]), code[at + 1]);
      // Returns and indirect or far jumps go where their operand says, not past their bytes.
      const bool jumps_away = row.mnemonic == "RET" || row.mnemonic == "RETF" || row.mnemonic == "IRET" ||
                              (row.mnemonic == "JMP" && row.first != opcodes::Form::kJb &&
                               row.first != opcodes::Form::kJw);
      if (jumps_away) continue;
      const uint16_t resumed = resume_offset(code, row.mnemonic == "CALL");
      const uint16_t next = uint16_t(kStart + d.length);
      uint16_t taken = next;
      // A conditional jump may or may not be taken, so both outcomes are accepted. The
      // displacement is the instruction's last byte, or last two: 74 10 gives next 0102 and taken
      // 0112. Calls are left out because their pushed return address is already the next
      // instruction. For everything else taken stays equal to next, and the check is exact.
      if (row.mnemonic != "CALL" && row.first == opcodes::Form::kJb) taken = uint16_t(next + int8_t(code[d.length - 1]));
      if (row.mnemonic != "CALL" && row.first == opcodes::Form::kJw)
        taken = uint16_t(next + (code[d.length - 2] | code[d.length - 1] << 8));
      ASSERT_TRUE(resumed == next || resumed == taken)
          << d.text << " (" << std::hex << first << " " << second << "): resumed at " << resumed;
    }
  }
}

// The trap needs a CPU with hooks, which the fixture's own lacks, and code in ROM. The hook
// reports the trap as served, and IP must then lie past all three bytes, at 1003.
TEST_F(LengthAgreement, HostTrapInRom) {
  struct ServeAll final : CpuHooks {
    bool host_trap(uint8_t) override { return true; }
    uint8_t acknowledge_interrupt() override { return 0; }
  } hooks;
  Cpu rom_cpu{memory, io, &hooks, nullptr};
  const std::vector<uint8_t> trap = {kTrapOpcode, kTrapModrm, 0x05};
  memory.load(linear_address(0xF000, 0x1000), trap.data(), trap.size());
  rom_cpu.regs().seg[CS] = 0xF000;
  rom_cpu.regs().ip = 0x1000;
  rom_cpu.step();
  EXPECT_EQ(rom_cpu.regs().ip, 0x1000 + disassemble(memory, 0xF000, 0x1000).length);
}

TEST_F(LengthAgreement, ARunOfPrefixesIsCutWhereTheProcessorCutsIt) {
  // Filling all 64K leaves no opcode to find even after the offset wraps, so only the prefix limit
  // can end decoding. The counter is 32 bits wide because a 16-bit one could never reach 10000
  // hex.
  for (uint32_t offset = 0; offset < 0x10000; ++offset) memory.write8(linear_address(kCodeSegment, uint16_t(offset)), 0x26);
  const Disassembly d = disassemble(memory, kCodeSegment, 0);
  EXPECT_EQ(d.length, kMostPrefixes);
  EXPECT_EQ(d.text, "ES:");
  cpu.regs().seg[CS] = kCodeSegment;
  cpu.regs().ip = 0;
  cpu.step();
  // IP holds 16 bits, so the length is reduced the same way before comparing. The cut-off run must
  // also count as one executed instruction.
  EXPECT_EQ(uint32_t(cpu.regs().ip), d.length & 0xFFFF);
  EXPECT_EQ(cpu.executed(), 1u);
}

}  // namespace
}  // namespace pc
