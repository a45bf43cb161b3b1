// Programs and their memory: the PSP and environment, loading and running .COM and
// .EXE programs (function 4Bh and load_program), termination (00h, 31h, 4Ch, interrupts 20h,
// 23h, 27h and the divide overflow) and the memory block functions 48h-4Ah and 58h.
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "platform/dos/builtin_drive.h"
#include "platform/dos/dos.h"
#include "platform/dos/exe_header.h"
#include "platform/dos/fcb_name.h"
#include "platform/dos/guest_memory.h"
#include "platform/dos/psp.h"

namespace pc {

using dos::Error;
namespace psp = dos::psp;

namespace {

// A .COM program fills at most its 64 KB segment less the PSP and a word of stack.
constexpr size_t kMaxComImage = 0xFF00;
// Room a program needs beyond its image: the PSP, and a stack that can take a few calls.
constexpr size_t kMinimumRoom = 0x100 + 0x100;
constexpr size_t kMaxEnvironment = 0x8000;
// More than a program can fill in conventional memory: a longer file is read this far.
constexpr size_t kMaxProgramFile = 0x100000;
constexpr uint16_t kMinimumResident = 6;  // paragraphs a resident program keeps at least
// Every string ends with a NUL, and an empty one ends the strings.
constexpr char kDefaultEnvironment[] = "COMSPEC=Z:\\COMMAND.COM\0PATH=C:\\\0";

bool valid_drive(uint8_t drive) { return drive == 3; }

// An FCB's drive byte: 0 is the default drive (C:), 3 is C:; anything else is no drive.
bool fcb_drive_valid(uint8_t drive) { return drive == 0 || drive == 3; }

std::array<uint8_t, 16> fcb_from_argument(std::string_view argument) {
  std::array<uint8_t, 16> fcb{};
  const dos::FcbName parsed = dos::parse_fcb_name(argument, dos::fcb_parse::kSkipLeadingSeparators, valid_drive);
  fcb[0] = parsed.drive.value_or(0);
  for (size_t i = 0; i < 8; ++i) fcb[1 + i] = parsed.name ? uint8_t((*parsed.name)[i]) : ' ';
  for (size_t i = 0; i < 3; ++i) fcb[9 + i] = parsed.extension ? uint8_t((*parsed.extension)[i]) : ' ';
  return fcb;
}

// The program's name in its MCB (DOS 4+): the file name without extension.
std::string block_name(const std::string& dos_path) {
  std::string name = dos_path.substr(dos_path.find_last_of("\\/:") + 1);
  return name.substr(0, name.find('.'));
}

// Adds the load segment to every word the relocation table names.
void relocate(Memory& m, const dos::ExeProgram& exe, uint16_t load_segment, uint16_t factor) {
  for (const dos::ExeProgram::Relocation& r : exe.relocations) {
    const uint32_t at = linear_address(uint16_t(load_segment + r.segment), r.offset);
    m.write16(at, uint16_t(m.read16(at) + factor));
  }
}

}  // namespace

// ---- Processes ------------------------------------------------------------------------

std::vector<uint8_t> Dos::environment_of(uint16_t segment) const {
  // The strings up to and with the empty one that ends them.
  std::vector<uint8_t> out;
  const Memory& m = machine_.memory();
  const uint32_t at = linear_address(segment, 0);
  for (size_t i = 0; i + 1 < kMaxEnvironment; ++i) {
    const uint8_t c = m.read8(uint32_t(at + i));
    out.push_back(c);
    if (c == 0 && (i == 0 || out[i - 1] == 0)) break;
  }
  if (out.size() < 2 || out[out.size() - 1] != 0 || out[out.size() - 2] != 0) out.insert(out.end(), {0, 0});
  return out;
}

void Dos::build_psp(uint16_t segment, uint16_t memory_top, uint16_t parent, uint16_t environment) {
  Memory& m = memory();
  const uint32_t base = linear_address(segment, 0);
  for (uint32_t i = 0; i < 0x100; ++i) m.write8(base + i, 0);
  m.write8(base + psp::kInt20, 0xCD);
  m.write8(base + psp::kInt20 + 1, 0x20);
  m.write16(base + psp::kMemoryTop, memory_top);
  m.write8(base + psp::kCpmCall, 0x9A);
  dos::write_far(m, base + psp::kCpmSegmentSize, cpm_entry_);
  dos::write_far(m, base + psp::kTerminate, machine_.vector(0x22));
  dos::write_far(m, base + psp::kBreak, machine_.vector(0x23));
  dos::write_far(m, base + psp::kCriticalError, machine_.vector(0x24));
  m.write16(base + psp::kParent, parent);
  for (uint32_t i = 0; i < psp::kDefaultHandles; ++i) m.write8(base + psp::kHandles + i, psp::kUnusedHandle);
  m.write16(base + psp::kEnvironment, environment);
  m.write16(base + psp::kHandleCount, psp::kDefaultHandles);
  dos::write_far(m, base + psp::kHandlePointer, {segment, psp::kHandles});
  dos::write_far(m, base + psp::kPrevious, {0xFFFF, 0xFFFF});
  m.write16(base + psp::kVersion, 0x0005);
  m.write8(base + psp::kDosCall, 0xCD);
  m.write8(base + psp::kDosCall + 1, 0x21);
  m.write8(base + psp::kDosCall + 2, 0xCB);
  for (uint32_t i = 1; i < 12; ++i) {
    m.write8(base + psp::kFcb1 + i, ' ');
    m.write8(base + psp::kFcb2 + i, ' ');
  }
  m.write8(base + psp::kTail + 1, '\r');
}

Error Dos::create_process(std::span<const uint8_t> file, const std::string& dos_path,
                          const std::vector<uint8_t>& environment, std::span<const uint8_t> tail,
                          std::span<const uint8_t> fcb1, std::span<const uint8_t> fcb2, uint16_t parent,
                          Registers& start) {
  std::optional<dos::ExeProgram> exe;
  if (dos::is_exe(file)) {
    dos::ExeParse parsed = dos::parse_exe(file);
    if (parsed.error != Error::kNone) return parsed.error;
    exe = std::move(parsed.program);
  } else if (file.size() > kMaxComImage) {
    return Error::kInsufficientMemory;
  }
  // What the program must have and what it asks for, in paragraphs with its PSP: a .COM
  // program wants the largest block there is, an .EXE program what its header says.
  const uint32_t needed = exe ? psp::kParagraphs + exe->module_paragraphs() + exe->min_paragraphs
                              : uint32_t((file.size() + kMinimumRoom + 15) / 16);
  const uint32_t wanted = !exe || exe->max_paragraphs == 0
                              ? 0xFFFF
                              : std::min<uint32_t>(0xFFFF, psp::kParagraphs + exe->module_paragraphs() +
                                                               std::max(exe->min_paragraphs, exe->max_paragraphs));

  // The environment: its strings, a count word of 1, and the program's own path.
  std::vector<uint8_t> env = environment;
  env.insert(env.end(), {1, 0});
  env.insert(env.end(), dos_path.begin(), dos_path.end());
  env.push_back(0);
  const auto env_block = memory_blocks_.allocate(uint16_t((env.size() + 15) / 16), dos::McbChain::kDosOwner);
  if (env_block.error != Error::kNone) return env_block.error;
  const auto largest = memory_blocks_.largest_free();
  if (largest.error != Error::kNone || largest.largest < needed) {
    memory_blocks_.free(env_block.segment);
    return largest.error != Error::kNone ? largest.error : Error::kInsufficientMemory;
  }
  const uint16_t paragraphs = uint16_t(std::min<uint32_t>(largest.largest, wanted));
  const auto block = memory_blocks_.allocate(paragraphs, dos::McbChain::kDosOwner);
  if (block.error != Error::kNone) {
    memory_blocks_.free(env_block.segment);
    return block.error;
  }
  const uint16_t segment = block.segment;
  for (const uint16_t b : {env_block.segment, segment}) {
    memory_blocks_.set_owner(b, segment);
    memory_blocks_.set_name(b, block_name(dos_path));
  }
  dos::write_bytes(memory(), env_block.segment, 0, env);

  build_psp(segment, uint16_t(segment + paragraphs), parent == 0 ? segment : parent, env_block.segment);
  dos::write_bytes(memory(), segment, psp::kTail, tail.first(std::min<size_t>(tail.size(), 0x80)));
  dos::write_bytes(memory(), segment, psp::kFcb1, fcb1.first(std::min<size_t>(fcb1.size(), 16)));
  dos::write_bytes(memory(), segment, psp::kFcb2, fcb2.first(std::min<size_t>(fcb2.size(), 16)));

  start = Registers{};
  start[AL] = fcb_drive_valid(fcb1.empty() ? 0 : fcb1[0]) ? 0x00 : 0xFF;
  start[AH] = fcb_drive_valid(fcb2.empty() ? 0 : fcb2[0]) ? 0x00 : 0xFF;
  start.w[DX] = segment;
  if (exe) {
    // The module follows the PSP, or ends the block when the header asks for no memory
    // beyond it (a program "loaded high").
    const bool high = exe->min_paragraphs == 0 && exe->max_paragraphs == 0;
    const uint16_t load = uint16_t(high ? segment + paragraphs - exe->module_paragraphs() : segment + psp::kParagraphs);
    dos::write_bytes(memory(), load, 0, exe->module);
    relocate(memory(), *exe, load, load);
    start.seg[ES] = start.seg[DS] = segment;
    start.seg[SS] = uint16_t(load + exe->ss);
    start.w[SP] = exe->sp;
    start.seg[CS] = uint16_t(load + exe->cs);
    start.ip = exe->ip;
    start.w[CX] = 0x00FF;
    return Error::kNone;
  }
  dos::write_bytes(memory(), segment, 0x100, file);
  // The stack: the top of the segment, or of the block if that is smaller, with a zero
  // word on it so that a RET reaches the INT 20h at offset 0.
  const uint32_t bytes = std::min<uint32_t>(uint32_t(paragraphs) * 16, 0x10000);
  const uint16_t sp = uint16_t(bytes - 2);
  memory().write16(linear_address(segment, sp), 0);
  for (const SegReg s : {ES, CS, SS, DS}) start.seg[s] = segment;
  start.ip = 0x100;
  start.w[SP] = sp;
  start.w[CX] = 0x00FF;
  start.w[SI] = 0x100;
  start.w[DI] = sp;
  return Error::kNone;
}

std::string Dos::load_program(const std::filesystem::path& host_file, const std::vector<std::string>& args) {
  const std::string shown = host_file.string();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(host_file, ec)) return "cannot read " + shown + ": no such file";
  std::ifstream in(host_file, std::ios::binary);
  if (!in) return "cannot read " + shown + ": not readable";
  std::vector<uint8_t> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return "cannot read " + shown;
  if (dos::is_exe(image)) {
    if (const dos::ExeParse parsed = dos::parse_exe(image); parsed.error != Error::kNone)
      return shown + " is not a valid .EXE program: " + parsed.why;
  } else if (image.size() > kMaxComImage) {
    return shown + " is too large for a .COM program (" + std::to_string(image.size()) + " bytes; at most 65280)";
  }

  // The command tail: the arguments after a space each, at most 126 characters.
  std::string tail_text;
  for (const std::string& a : args) tail_text += " " + a;
  if (tail_text.size() > 126) tail_text.resize(126);
  std::vector<uint8_t> tail{uint8_t(tail_text.size())};
  tail.insert(tail.end(), tail_text.begin(), tail_text.end());
  tail.push_back('\r');
  const auto fcb1 = fcb_from_argument(args.size() > 0 ? args[0] : "");
  const auto fcb2 = fcb_from_argument(args.size() > 1 ? args[1] : "");

  // The program's own path as DOS shows it: where it lies on drive C, or else in C:'s root.
  std::string dos_path = "C:\\";
  const std::filesystem::path canonical = std::filesystem::canonical(host_file, ec);
  const std::filesystem::path relative = ec || !drive_.usable() ? std::filesystem::path{}
                                                                : canonical.lexically_relative(drive_.root());
  const bool on_drive_c = !relative.empty() && *relative.begin() != "..";
  const dos::DriveC::Location inside = on_drive_c ? drive_.locate("\\" + relative.string()) : dos::DriveC::Location{};
  if (on_drive_c && inside.error == Error::kNone && inside.exists()) {
    dos_path = inside.dos_path();
  } else {
    auto name = dos::parse_component(host_file.filename().string(), false);
    dos_path += name ? name->upper() : "PROGRAM.COM";
  }

  // The literal's own terminating NUL is the empty string that ends the strings.
  const std::vector<uint8_t> environment(std::begin(kDefaultEnvironment), std::end(kDefaultEnvironment));
  Registers start;
  const Error e = create_process(image, dos_path, environment, tail, fcb1, fcb2, 0, start);
  if (e != Error::kNone) return "not enough memory to load " + shown;

  // The first program is its own parent; when it ends, the run ends.
  const uint16_t segment = start.seg[DS];  // the PSP, for .COM and .EXE alike
  Memory& m = memory();
  const uint32_t base = linear_address(segment, 0);
  dos::write_far(m, base + psp::kTerminate, top_level_exit_);
  machine_.set_vector(0x22, top_level_exit_);
  const uint8_t stdout_slot = machine_.config().stdout_to_host ? 3 : 1;
  const std::array<uint8_t, 5> standard = {1, stdout_slot, 1, 0, 2};  // CON in, out, err; AUX; PRN
  for (size_t h = 0; h < standard.size(); ++h) {
    m.write8(base + psp::kHandles + uint32_t(h), standard[h]);
    files_.add_reference(standard[h]);
  }
  parents_.clear();
  psp_ = segment;
  dta_ = {segment, psp::kTail};

  Cpu& cpu = machine_.cpu();
  cpu.regs() = start;
  cpu.set_flags(flag::IF);
  cpu.set_halted(false);
  return "";
}

void Dos::exec() {
  Registers& r = regs();
  const uint8_t mode = r[AL];
  if (mode != 0x00 && mode != 0x01 && mode != 0x03) return fail(Error::kInvalidFunction);
  const std::string path = read_path(r.seg[DS], r.w[DX]);
  std::vector<uint8_t> image;
  std::string dos_path;
  if (const auto builtin = dos::builtin_file(path)) {
    image.assign(builtin->begin(), builtin->end());
    dos_path = dos::kComspec;
  } else {
    const dos::DriveC::Location where = drive_.locate(path);
    if (where.error == Error::kInvalidDrive) return fail(Error::kPathNotFound);
    if (where.device != dos::Device::kNone) return fail(Error::kAccessDenied);
    int fd;
    if (Error e = drive_.open(where, dos::DriveC::Access::kRead, fd); e != Error::kNone) return fail(e);
    image.resize(kMaxProgramFile);
    size_t got = 0;
    for (ssize_t n; got < image.size() && (n = ::read(fd, image.data() + got, image.size() - got)) > 0;)
      got += size_t(n);
    ::close(fd);
    image.resize(got);
    dos_path = where.dos_path();
  }

  Memory& m = memory();
  const uint32_t block = linear_address(r.seg[ES], r.w[BX]);
  if (mode == 0x03) {  // an overlay: the image at the given segment, no PSP
    const uint16_t load = m.read16(block);
    if (!dos::is_exe(image)) {
      dos::write_bytes(m, load, 0, image);
      return succeed();
    }
    const dos::ExeParse parsed = dos::parse_exe(image);
    if (parsed.error != Error::kNone) return fail(parsed.error);
    dos::write_bytes(m, load, 0, parsed.program.module);
    relocate(m, parsed.program, load, m.read16(block + 2));
    return succeed();
  }

  const uint16_t env_segment = m.read16(block);
  const FarPtr tail_at = dos::read_far(m, block + 2);
  const FarPtr fcb1_at = dos::read_far(m, block + 6);
  const FarPtr fcb2_at = dos::read_far(m, block + 10);
  std::vector<uint8_t> tail = dos::read_bytes(m, tail_at.segment, tail_at.offset, 0x80);
  tail[0] = std::min<uint8_t>(tail[0], 126);
  tail.resize(tail[0] + 1u);
  tail.push_back('\r');
  const std::vector<uint8_t> fcb1 = dos::read_bytes(m, fcb1_at.segment, fcb1_at.offset, 16);
  const std::vector<uint8_t> fcb2 = dos::read_bytes(m, fcb2_at.segment, fcb2_at.offset, 16);
  const uint16_t parent_env = m.read16(linear_address(psp_, psp::kEnvironment));
  const std::vector<uint8_t> environment = environment_of(env_segment ? env_segment : parent_env);

  Registers start;
  if (Error e = create_process(image, dos_path, environment, tail, fcb1, fcb2, psp_, start); e != Error::kNone)
    return fail(e);
  const uint16_t child = start.seg[DS];

  // The child has the parent's handles, but for those opened as not to be inherited.
  const uint32_t parent_table = handle_table(psp_);
  const uint32_t child_table = linear_address(child, psp::kHandles);
  for (uint16_t h = 0; h < std::min<uint16_t>(handle_count(psp_), psp::kDefaultHandles); ++h) {
    const uint8_t slot = m.read8(parent_table + h);
    const dos::OpenFile* f = files_.get(slot);
    if (slot == psp::kUnusedHandle || !f || (f->mode & dos::open_mode::kNoInherit)) continue;
    m.write8(child_table + h, slot);
    files_.add_reference(slot);
  }
  // When the child ends, control returns past the parent's INT 21h.
  const uint32_t frame = linear_address(r.seg[SS], r.w[SP]);
  const FarPtr back{m.read16(frame + 2), m.read16(frame)};
  dos::write_far(m, linear_address(child, psp::kTerminate), back);
  machine_.set_vector(0x22, back);
  dos::write_far(m, linear_address(psp_, psp::kStack), {r.seg[SS], r.w[SP]});
  parents_.push_back({psp_, r, dta_});
  psp_ = child;
  dta_ = {child, psp::kTail};

  if (mode == 0x01) {  // loaded for a debugger: it gets the start registers and goes on
    dos::write_far(m, block + 0x0E, {start.seg[SS], start.w[SP]});
    dos::write_far(m, block + 0x12, {start.seg[CS], start.ip});
    return succeed();
  }
  Cpu& cpu = machine_.cpu();
  cpu.regs() = start;
  cpu.set_flags(flag::IF);
}

void Dos::terminate(uint8_t code, Termination type, uint16_t keep_paragraphs) {
  Memory& m = memory();
  const uint16_t ending = psp_;
  return_code_ = uint16_t(uint8_t(type) << 8 | code);
  line_input_.reset();
  break_stack_.clear();
  if (ending == 0) return machine_.exit(code);
  const uint32_t base = linear_address(ending, 0);
  const FarPtr back = dos::read_far(m, base + psp::kTerminate);
  machine_.set_vector(0x22, back);
  machine_.set_vector(0x23, dos::read_far(m, base + psp::kBreak));
  machine_.set_vector(0x24, dos::read_far(m, base + psp::kCriticalError));
  if (type == Termination::kResident) {
    memory_blocks_.resize(ending, std::max(keep_paragraphs, kMinimumResident));
  } else {
    close_handles_of(ending);
    files_.release_locks_of(ending);
    memory_blocks_.free_owned_by(ending);
  }
  if (parents_.empty()) return machine_.exit(code);

  // Back to the parent: its registers as they were at its INT 21h, on the stack it
  // had then, and an IRET to where the ending program's PSP says to go.
  const Parent parent = parents_.back();
  parents_.pop_back();
  psp_ = parent.psp;
  dta_ = parent.dta;
  Registers& r = regs();
  r = parent.regs;
  const FarPtr stack = dos::read_far(m, linear_address(parent.psp, psp::kStack));
  r.seg[SS] = stack.segment;
  r.w[SP] = stack.offset;
  const uint32_t frame = linear_address(r.seg[SS], r.w[SP]);
  m.write16(frame, back.offset);
  m.write16(frame + 2, back.segment);
  m.write16(frame + 4, uint16_t(m.read16(frame + 4) & ~flag::CF));
  r.seg[CS] = iret_.segment;
  r.ip = iret_.offset;
}

void Dos::terminate_program() { terminate(0, Termination::kNormal); }

void Dos::exit_program() { terminate(regs()[AL], Termination::kNormal); }

void Dos::keep_process() { terminate(regs()[AL], Termination::kResident, regs().w[DX]); }

void Dos::terminate_and_stay_resident() {
  terminate(0, Termination::kResident, uint16_t((uint32_t(regs().w[DX]) + 15) / 16));
}

void Dos::return_code() {
  // The code can be had once; then it reads as 0.
  regs().w[AX] = return_code_;
  return_code_ = 0;
}

void Dos::divide_overflow() {
  // Said on the screen whatever standard output is, and the program is ended as with
  // Ctrl-C.
  static constexpr std::string_view kMessage = "\r\nDivide overflow\r\n";
  screen_write(std::span(reinterpret_cast<const uint8_t*>(kMessage.data()), kMessage.size()), false);
  terminate(0, Termination::kCtrlC);
}

void Dos::cpm_call() {
  // The program made a near call to PSP:0005h, whose far call came here: the two return
  // addresses become an interrupt frame back to the caller, and the function in CL
  // runs through interrupt 21h as usual.
  Registers& r = regs();
  Memory& m = memory();
  const uint32_t stack = linear_address(r.seg[SS], 0);
  const uint16_t sp = r.w[SP];
  const uint16_t program_segment = m.read16(stack, uint16_t(sp + 2));
  const uint16_t return_offset = m.read16(stack, uint16_t(sp + 4));
  m.write16(stack, sp, return_offset);
  m.write16(stack, uint16_t(sp + 2), program_segment);
  m.write16(stack, uint16_t(sp + 4), machine_.cpu().flags());
  if (r[CL] > 0x24) {  // beyond what CP/M offered
    r[AL] = 0;
    r.seg[CS] = iret_.segment;
    r.ip = iret_.offset;
    return;
  }
  r[AH] = r[CL];
  const FarPtr dos = machine_.vector(0x21);
  r.seg[CS] = dos.segment;
  r.ip = dos.offset;
}

// ---- Memory blocks ---------------------------------------------------------------------

void Dos::allocate_memory() {
  Registers& r = regs();
  const auto a = memory_blocks_.allocate(r.w[BX], psp_);
  if (a.error != Error::kNone) {
    fail(a.error);
    if (a.error == Error::kInsufficientMemory) r.w[BX] = a.largest;
    return;
  }
  r.w[AX] = a.segment;
  succeed();
}

void Dos::free_memory() { finish(memory_blocks_.free(regs().seg[ES])); }

void Dos::resize_memory() {
  Registers& r = regs();
  const auto result = memory_blocks_.resize(r.seg[ES], r.w[BX]);
  if (result.error != Error::kNone) {
    fail(result.error);
    if (result.error == Error::kInsufficientMemory) r.w[BX] = result.largest;
    return;
  }
  succeed();
}

void Dos::allocation_strategy() {
  Registers& r = regs();
  switch (r[AL]) {
    case 0x00:
      r.w[AX] = uint16_t(memory_blocks_.strategy());
      return succeed();
    case 0x01:
      if ((r.w[BX] & 0x3F) > 2) return fail(Error::kInvalidFunction);
      memory_blocks_.set_strategy(dos::McbChain::Strategy(r.w[BX] & 0x3F));
      return succeed();
    case 0x02:  // upper memory is not linked in: there is none
      r[AL] = 0;
      return succeed();
    case 0x03:
      if (r.w[BX] != 0) return fail(Error::kInvalidFunction);
      return succeed();
    default: return fail(Error::kInvalidFunction);
  }
}

}  // namespace pc
