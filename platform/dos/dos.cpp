// DOS's wiring into the PC, the interrupt 21h function table and the helpers the
// services share.
#include "platform/dos/dos.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/dos/dos_rom.h"
#include "platform/dos/guest_memory.h"
#include "platform/dos/psp.h"

namespace pc {

using dos::Error;

namespace {

// Offsets in DOS's data segment.
constexpr uint16_t kCriticalErrorFlag = 0x00;  // the byte before InDOS, as DOS 3.1+ keeps them
constexpr uint16_t kInDos = 0x01;
constexpr uint16_t kListOfLists = 0x10;        // the first MCB's segment is the word before
constexpr uint16_t kNulDevice = kListOfLists + 0x22;
constexpr uint16_t kStackTop = 0x0A00;         // DOS's own stack for calls into emulated code

// The longest path DOS accepts in an ASCIZ argument.
constexpr size_t kMaxPath = 128;

}  // namespace

Dos::Dos(Machine& machine)
    : machine_(machine), drive_(machine.config().drive_c), memory_blocks_(machine.memory(), kFirstMcb) {
  init_data_area();
  memory_blocks_.format(uint16_t(std::clamp<uint32_t>(machine.config().memory_kb, 64, 640) * 64));
  // The system file table starts with the devices every program inherits: AUX, CON and
  // PRN, and the host's standard output when it stands in for handle 1. DOS holds one
  // reference to each, so they stay open whatever programs close.
  files_.open_device(dos::Device::kAux, dos::open_mode::kReadWrite, 0);
  files_.open_device(dos::Device::kCon, dos::open_mode::kReadWrite, 0);
  files_.open_device(dos::Device::kPrn, dos::open_mode::kWrite, 0);
  if (machine.config().stdout_to_host) files_.open_device(dos::Device::kHostStdout, dos::open_mode::kWrite, 0);
  files_.set_room(machine.config().disk_limit);
  install_services();
}

Dos::~Dos() = default;

void Dos::init_data_area() {
  Memory& m = memory();
  const uint32_t base = linear_address(kDataSegment, 0);
  for (uint32_t i = 0; i < kStackTop; ++i) m.write8(base + i, 0);
  m.write8(base + kCriticalErrorFlag, 0);
  m.write8(base + kInDos, 0);
  // The list of lists (function 52h): only what programs that walk DOS's structures
  // read is filled in; the other pointers are FFFF:FFFFh, "none".
  for (uint16_t i = 0; i < 0x22; i += 2) m.write16(base + kListOfLists + i, 0xFFFF);
  m.write16(base + kListOfLists - 2, kFirstMcb);
  m.write16(base + kListOfLists + 0x10, 512);  // largest sector
  m.write8(base + kListOfLists + 0x20, 1);     // block devices
  m.write8(base + kListOfLists + 0x21, 5);     // LASTDRIVE=E
  // The NUL device header heads the device chain, which ends with it.
  dos::write_far(m, base + kNulDevice, {0xFFFF, 0xFFFF});
  m.write16(base + kNulDevice + 4, 0x8004);
  dos::write_string(m, kDataSegment, kNulDevice + 10, "NUL     ");
  m.write8(base + kMediaByte, 0xF8);
}

void Dos::install_services() {
  using namespace dos::rom;
  Machine& m = machine_;
  iret_ = m.add_rom_data(std::array<uint8_t, 1>{kIret});
  case_map_ = m.add_rom_data(std::array<uint8_t, 1>{kRetf});
  screen_writer_ = m.add_rom_data(kScreenWriter);
  m.set_vector(0x29, m.add_rom_data(kInt29));
  const FarPtr absolute_disk = m.add_rom_data(kAbsoluteDisk);
  m.set_vector(0x25, absolute_disk);
  m.set_vector(0x26, absolute_disk);

  int21_entry_ = m.install_interrupt_service(0x21, [this] { int21(); });
  m.install_interrupt_service(0x20, [this] { guarded(&Dos::terminate_program); });
  m.install_interrupt_service(0x27, [this] { guarded(&Dos::terminate_and_stay_resident); });
  m.install_interrupt_service(0x00, [this] { guarded(&Dos::divide_overflow); });
  // The default Ctrl-C handler ends the program; the default critical error handler
  // answers "fail" (drive C never raises one).
  m.install_interrupt_service(0x23, [this] { guarded(&Dos::default_break); });
  m.install_interrupt_service(0x24, [this] { regs()[AL] = 3; });
  // 28h (idle) and 2Fh (multiplex) keep the ROM's IRET: nothing hooks them here, and an
  // unchanged AL is the multiplex answer "not installed".

  top_level_exit_ = m.add_rom_stub([this] { machine_.exit(return_code_ & 0xFF); }, std::array<uint8_t, 2>{0xFA, 0xF4});
  m.set_vector(0x22, top_level_exit_);

  // Ctrl-C: "int 23h", then back to DOS, which starts the function again or ends.
  const FarPtr after = m.add_rom_stub([this] { guarded(&Dos::after_break); }, {});
  break_call_ = m.add_rom_data(std::array<uint8_t, 7>{0xCD, 0x23, kJmpFar, uint8_t(after.offset), uint8_t(after.offset >> 8),
                                                      uint8_t(after.segment), uint8_t(after.segment >> 8)});

  // The CP/M-style entry must be reachable as xxxx:FEF0h (the PSP's far call doubles as
  // the size of the program's segment), so it is approached through a run of NOPs long
  // enough to hold an address of that form.
  const FarPtr cpm = m.add_rom_stub([this] { guarded(&Dos::cpm_call); }, {});
  std::array<uint8_t, 21> sled;
  sled.fill(kNop);
  sled[16] = kJmpFar;
  sled[17] = uint8_t(cpm.offset), sled[18] = uint8_t(cpm.offset >> 8);
  sled[19] = uint8_t(cpm.segment), sled[20] = uint8_t(cpm.segment >> 8);
  const uint32_t sled_at = m.add_rom_data(sled).linear();
  const uint32_t aligned = (sled_at + 15) & ~15u;
  cpm_entry_ = {uint16_t((aligned - 0xFEF0) >> 4), 0xFEF0};
}

void Dos::guarded(void (Dos::*service)()) {
  try {
    (this->*service)();
  } catch (const RunEnded&) {
  }
}

void Dos::int21() {
  Memory& m = memory();
  const uint32_t in_dos = linear_address(kDataSegment, kInDos);
  m.write8(in_dos, uint8_t(m.read8(in_dos) + 1));
  try {
    dispatch(regs()[AH]);
  } catch (const RunEnded&) {
  }
  m.write8(in_dos, uint8_t(m.read8(in_dos) - 1));
}

void Dos::succeed() { machine_.set_caller_flags(flag::CF, false); }

void Dos::fail(Error error) {
  last_error_ = error;
  regs().w[AX] = uint16_t(error);
  machine_.set_caller_flags(flag::CF, true);
}

Dos::CallResult Dos::call_interrupt(uint8_t vector, const Registers& in) {
  FarPtr& caller = interrupt_callers_[vector];
  if (caller.segment == 0) caller = machine_.add_rom_data(dos::rom::interrupt_caller(vector));
  return call_emulated(caller, in);
}

Dos::CallResult Dos::call_emulated(FarPtr target, const Registers& in) {
  // A program may hook a vector DOS calls with code that calls DOS again, and so on
  // without end: past a depth no real program needs, the run ends instead of the host's
  // stack.
  constexpr int kMaxDepth = 32;
  if (call_depth_ >= kMaxDepth) {
    machine_.stop("DOS was called from inside itself more than " + std::to_string(kMaxDepth) + " times deep");
    throw RunEnded{};
  }
  Cpu& cpu = machine_.cpu();
  const Registers saved = cpu.regs();
  const uint16_t saved_flags = cpu.flags();
  Registers& r = cpu.regs();
  r = in;
  r.seg[CS] = saved.seg[CS];
  r.ip = saved.ip;
  // DOS works on its own stack; a call made from inside such a call stays on it.
  if (saved.seg[SS] == kDataSegment) {
    r.seg[SS] = saved.seg[SS];
    r.w[SP] = saved.w[SP];
  } else {
    r.seg[SS] = kDataSegment;
    r.w[SP] = kStackTop;
  }
  ++call_depth_;
  const Machine::RunResult result = machine_.call_far(target);
  --call_depth_;
  const CallResult out{cpu.regs(), cpu.flags()};
  cpu.regs() = saved;
  cpu.set_flags(saved_flags);
  if (result.end != Machine::RunEnd::kReturned) throw RunEnded{};
  return out;
}

std::string Dos::read_path(uint16_t segment, uint16_t offset) { return dos::read_asciz(memory(), segment, offset, kMaxPath); }

void Dos::write_stdout(std::string_view bytes) {
  stdout_write(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

void Dos::dispatch(uint8_t function) {
  Registers& r = regs();
  waiting_ = false;
  // With BREAK ON, DOS looks for Ctrl-C at every call, not only the console's.
  if (break_checking_ && function > 0x0C && function != 0x00 && function != 0x4C && function != 0x31 &&
      check_for_break())
    return;
  // Looking for a key or at the clock is no work between two key polls.
  if (function == 0x0B || (function == 0x06 && r[DL] == 0xFF) || function == 0x2A || function == 0x2C)
    machine_.count_as_query();
  switch (function) {
    case 0x00: return terminate_program();
    case 0x01: return console_input(true, true);
    case 0x02: return console_output();
    case 0x03: r[AL] = 0; return;  // AUX input: nothing arrives
    case 0x04: return;             // AUX output goes nowhere
    case 0x05: return printer_output();
    case 0x06: return direct_console();
    case 0x07: return console_input(false, false);
    case 0x08: return console_input(false, true);
    case 0x09: return print_string();
    case 0x0A: return buffered_input();
    case 0x0B: return input_status();
    case 0x0C: return flush_and_input();
    case 0x0D: return;  // disk reset: every write has already reached the host
    case 0x0F: case 0x10: case 0x11: case 0x12: case 0x13: case 0x14: case 0x15: case 0x16: case 0x17:
    case 0x21: case 0x22: case 0x23: case 0x24: case 0x27: case 0x28:
      // File control block I/O is not offered: these answer "failed" as DOS does when
      // the file cannot be had, which is what FCB programs test (AL, not the carry).
      r[AL] = 0xFF;
      return;
    case 0x0E: return select_disk();
    case 0x19: r[AL] = 2; return;  // C:
    case 0x1B:
    case 0x1C: return allocation_info(function == 0x1B ? 0 : r[DL]);
    case 0x1A: return set_dta();
    case 0x25: machine_.set_vector(r[AL], {r.seg[DS], r.w[DX]}); return;
    case 0x29: return parse_filename();
    case 0x2A: return get_date();
    case 0x2B: return set_date();
    case 0x2C: return get_time();
    case 0x2D: return set_time();
    case 0x2E: verify_ = r[AL] & 1; return;
    case 0x2F: return get_dta();
    case 0x30:
      // MS-DOS 5.0; with AL=01h the flags say DOS lies in conventional memory.
      r.w[BX] = r[AL] == 0x01 ? 0x0000 : 0xFF00;
      r.w[AX] = 0x0005;
      r.w[CX] = 0;
      return;
    case 0x31: return keep_process();
    case 0x33: return break_flag();
    case 0x34:
      r.seg[ES] = kDataSegment;
      r.w[BX] = kInDos;
      return;
    case 0x35: {
      const FarPtr v = machine_.vector(r[AL]);
      r.seg[ES] = v.segment;
      r.w[BX] = v.offset;
      return;
    }
    case 0x36: return disk_free();
    case 0x37: return switch_character();
    case 0x38: return country_info();
    case 0x39: return make_directory();
    case 0x3A: return remove_directory();
    case 0x3B: return change_directory();
    case 0x3C: return create_file(false);
    case 0x3D: return open_file();
    case 0x3E: return close_file();
    case 0x3F: return read_file();
    case 0x40: return write_file();
    case 0x41: return delete_file();
    case 0x42: return seek_file();
    case 0x43: return file_attributes();
    case 0x44: return ioctl();
    case 0x45: return duplicate_handle();
    case 0x46: return force_duplicate_handle();
    case 0x47: return current_directory();
    case 0x48: return allocate_memory();
    case 0x49: return free_memory();
    case 0x4A: return resize_memory();
    case 0x4B: return exec();
    case 0x4C: return exit_program();
    case 0x4D: return return_code();
    case 0x4E: return find_first();
    case 0x4F: return find_next();
    case 0x50: psp_ = r.w[BX]; return;
    case 0x51:
    case 0x62: r.w[BX] = psp_; return;
    case 0x52:
      r.seg[ES] = kDataSegment;
      r.w[BX] = kListOfLists;
      return;
    case 0x54: r[AL] = verify_ ? 1 : 0; return;
    case 0x56: return rename_file();
    case 0x57: return file_time();
    case 0x58: return allocation_strategy();
    case 0x59: {
      const dos::ExtendedError e = dos::extended_error(last_error_);
      r.w[AX] = uint16_t(last_error_);
      r[BH] = e.error_class;
      r[BL] = e.action;
      r[CH] = e.locus;
      return;
    }
    case 0x5A: return temporary_file();
    case 0x5B: return create_file(true);
    case 0x5C: return lock_region();
    case 0x60: return true_name();
    case 0x67: return set_handle_count();
    case 0x68: return commit_file();
    case 0x6C: return extended_open();
    default:
      r[AL] = 0;  // what DOS answers to a function it does not have
      return;
  }
}

void Dos::switch_character() {
  Registers& r = regs();
  if (r[AL] == 0x00) {
    r[DL] = '/';
    r[AL] = 0;
  } else {
    r[AL] = 0xFF;  // the switch character cannot be changed, as in DOS 5
  }
}

void Dos::country_info() {
  Registers& r = regs();
  if (r[AL] != 0x00 && r[AL] != 0x01) return fail(Error::kInvalidFunction);
  // The United States' conventions, as DOS has them without COUNTRY=.
  std::array<uint8_t, 34> info{};
  info[0] = 0;  // month-day-year
  info[2] = '$';
  info[7] = ',';   // thousands
  info[9] = '.';   // decimals
  info[11] = '-';  // date
  info[13] = ':';  // time
  info[15] = 0;    // currency symbol before the amount
  info[16] = 2;    // digits after the decimal point
  info[17] = 0;    // 12-hour clock
  // The case map routine (a far call) changes nothing above 7Fh: a RETF.
  info[18] = uint8_t(case_map_.offset), info[19] = uint8_t(case_map_.offset >> 8);
  info[20] = uint8_t(case_map_.segment), info[21] = uint8_t(case_map_.segment >> 8);
  info[22] = ',';  // list separator
  dos::write_bytes(memory(), r.seg[DS], r.w[DX], info);
  r.w[BX] = 1;
  r.w[AX] = 1;
  succeed();
}

}  // namespace pc
