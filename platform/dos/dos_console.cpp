// The console: functions 01h-0Ch and 33h, and the CON device behind handles 0-2.
#include <cstdio>

#include "platform/bios/bios_data_area.h"
#include "platform/dos/dos.h"
#include "platform/dos/guest_memory.h"

namespace pc {

using dos::Device;
using dos::Error;

namespace {

constexpr uint8_t kCtrlC = 0x03;
constexpr uint8_t kCtrlZ = 0x1A;
// The longest line a read from CON takes (DOS's 128-byte buffer, less the CR).
constexpr uint16_t kConLineCapacity = 127;

std::span<const uint8_t> bytes_of(std::string_view s) {
  return std::span(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}

}  // namespace

// ---- The keyboard and standard input ----------------------------------------------

std::optional<uint8_t> Dos::keyboard_char() {
  if (pending_scan_) {
    const uint8_t scan = *pending_scan_;
    pending_scan_.reset();
    return scan;
  }
  Registers in{};
  in[AH] = 0x01;
  if (call_interrupt(0x16, in).flags & flag::ZF) return std::nullopt;
  in[AH] = 0x00;
  const uint16_t key = call_interrupt(0x16, in).regs.w[AX];
  if (key == 0) return kCtrlC;  // Ctrl-Break leaves an empty key word
  if ((key & 0xFF) == 0) pending_scan_ = uint8_t(key >> 8);
  return uint8_t(key);
}

bool Dos::keyboard_ready() {
  if (pending_scan_) return true;
  Registers in{};
  in[AH] = 0x01;
  return !(call_interrupt(0x16, in).flags & flag::ZF);
}

std::optional<uint8_t> Dos::stdin_char() {
  const auto slot = slot_of(0);
  dos::OpenFile* f = slot ? files_.get(*slot) : nullptr;
  if (f && f->device == Device::kCon) return keyboard_char();
  if (f && !f->is_device()) {
    uint8_t byte;
    size_t n = 0;
    files_.read(*slot, std::span(&byte, 1), n);
    if (n == 1) return byte;
  }
  return kCtrlZ;  // the end of a file, or a device with nothing to give
}

bool Dos::stdin_ready() {
  const auto slot = slot_of(0);
  dos::OpenFile* f = slot ? files_.get(*slot) : nullptr;
  if (f && f->device == Device::kCon) return keyboard_ready();
  if (f && !f->is_device()) {
    uint32_t size = 0;
    files_.size(*slot, size);
    return f->position >= 0 && f->position < int64_t(size);
  }
  return false;
}

void Dos::wait_for_input() {
  waiting_ = true;
  call_interrupt(0x28, Registers{});  // DOS is idle: programs on 28h may work now
  machine_.wait_for_key();
}

bool Dos::check_for_break() {
  // DOS looks at the first key waiting without taking it: Ctrl-C, Ctrl-2 or the empty
  // word Ctrl-Break leaves. Reading the buffer itself, not through a poll of interrupt
  // 16h, keeps a program that prints a lot from looking like one that polls for keys.
  if (pending_scan_) return false;
  const std::optional<uint16_t> key = bda::KeyBuffer(memory()).peek();
  if (!key || !(*key == 0x0000 || (*key & 0xFF) == kCtrlC || *key == 0x0300)) return false;
  Registers in{};
  in[AH] = 0x00;
  call_interrupt(0x16, in);
  raise_break();
  return true;
}

void Dos::raise_break() {
  line_input_.reset();
  con_line_.clear();
  stdout_write(bytes_of("^C\r\n"));
  // The handler's return shows by the stack whether it wants the program ended.
  constexpr size_t kOpenCalls = 16;
  if (break_stack_.size() >= kOpenCalls) break_stack_.erase(break_stack_.begin());
  break_stack_.push_back(regs().w[SP]);
  regs().seg[CS] = break_call_.segment;
  regs().ip = break_call_.offset;
}

void Dos::after_break() {
  Registers& r = regs();
  uint16_t before = r.w[SP];
  if (!break_stack_.empty()) {
    before = break_stack_.back();
    break_stack_.pop_back();
  }
  // IRET and RETF 2 leave SP as it was and always mean "go on"; RETF leaves the flags
  // word behind, and then a set carry asks for the end of the program.
  if (r.w[SP] != before) {
    if (machine_.cpu().flag(flag::CF)) return terminate(0, Termination::kCtrlC);
    r.w[SP] = uint16_t(r.w[SP] + 2);
  }
  r.seg[CS] = int21_entry_.segment;
  r.ip = int21_entry_.offset;
}

void Dos::default_break() { terminate(0, Termination::kCtrlC); }

// ---- Standard output and the screen -------------------------------------------------

void Dos::stdout_write(std::span<const uint8_t> bytes) {
  const auto slot = slot_of(1);
  dos::OpenFile* f = slot ? files_.get(*slot) : nullptr;
  if (!f) return;
  if (f->is_device()) return device_write(*f, bytes);
  size_t done;
  files_.write(*slot, bytes, done);
}

void Dos::device_write(dos::OpenFile& file, std::span<const uint8_t> bytes) {
  switch (file.device) {
    case Device::kCon: return screen_write(bytes, !(file.info & dos::device_info::kRaw));
    case Device::kHostStdout:
      std::fwrite(bytes.data(), 1, bytes.size(), stdout);
      std::fflush(stdout);
      return;
    case Device::kPrn: return printer_write(bytes);
    default: return;  // NUL and AUX take everything and keep nothing
  }
}

void Dos::printer_write(std::span<const uint8_t> bytes) {
  for (const uint8_t b : bytes) {
    Registers in{};
    in[AL] = b;
    call_interrupt(0x17, in);
  }
}

void Dos::screen_write(std::span<const uint8_t> bytes, bool cooked) {
  // Cooked output expands tabs to the next multiple of 8 columns from where the cursor
  // stands. A line feed only moves down, as the BIOS teletype does it: programs send
  // CR LF for a new line.
  unsigned column = cursor_column();
  const unsigned width = std::max<unsigned>(1, memory().read16(bda::kBase + 0x4A));
  auto advance = [&] {
    if (++column >= width) column = 0;
  };
  std::vector<uint8_t> out;
  out.reserve(bytes.size() + 8);
  for (const uint8_t b : bytes) {
    if (cooked && b == '\t') {
      do {
        out.push_back(' ');
        advance();
      } while (column % 8 != 0);
    } else {
      out.push_back(b);
      if (b == '\r') {
        column = 0;
      } else if (b == '\b') {
        if (column > 0) --column;
      } else if (b != '\n' && b != '\a') {
        advance();
      }
    }
  }
  for (size_t at = 0; at < out.size(); at += kScratchSize) {
    const size_t n = std::min<size_t>(kScratchSize, out.size() - at);
    dos::write_bytes(memory(), kDataSegment, kScratch, std::span(out).subspan(at, n));
    Registers in{};
    in.seg[DS] = kDataSegment;
    in.w[SI] = kScratch;
    in.w[CX] = uint16_t(n);
    call_emulated(screen_writer_, in);
  }
}

unsigned Dos::cursor_column() {
  const uint8_t page = memory().read8(bda::kBase + 0x62);
  return memory().read8(bda::kBase + 0x50 + 2u * (page & 7));
}

// ---- Reading from character devices ------------------------------------------------

Dos::LineInput& Dos::line_input(uint16_t capacity) {
  if (!line_input_ || line_input_->request != request()) {
    line_input_.emplace(LineInput{request(), {capacity, cursor_column()}});
  }
  return *line_input_;
}

bool Dos::edit_line(LineInput& input, bool echo_line_feed) {
  const auto slot = slot_of(0);
  const dos::OpenFile* source = slot ? files_.get(*slot) : nullptr;
  const bool from_keyboard = source && source->device == Device::kCon;
  for (;;) {
    // Input from a file or device ends its last line where the input ends.
    const std::optional<uint8_t> ch = from_keyboard || stdin_ready() ? stdin_char() : std::optional<uint8_t>('\r');
    if (!ch) {
      wait_for_input();
      return false;
    }
    if (*ch == kCtrlC) {
      raise_break();  // this also ends the line input
      return false;
    }
    if (*ch == 0 && pending_scan_) {  // an extended key does nothing in a line
      pending_scan_.reset();
      continue;
    }
    std::string echo = input.editor.type(*ch);
    if (input.editor.done() && echo_line_feed) echo += '\n';
    stdout_write(bytes_of(echo));
    if (input.editor.done()) return true;
  }
}

std::optional<size_t> Dos::device_read(dos::OpenFile& file, std::span<uint8_t> out) {
  if (file.device != Device::kCon || out.empty()) return 0;  // the other devices give nothing
  if (file.info & dos::device_info::kRaw) {
    // Raw: the keys themselves, no echo, no editing, no Ctrl-C; the read waits for all.
    if (raw_input_for_ != request()) raw_input_.clear();
    raw_input_for_ = request();
    while (raw_input_.size() < out.size()) {
      const std::optional<uint8_t> ch = keyboard_char();
      if (!ch) {
        wait_for_input();
        return std::nullopt;
      }
      raw_input_ += char(*ch);
    }
    std::copy(raw_input_.begin(), raw_input_.end(), out.begin());
    raw_input_.clear();
    raw_input_for_.reset();
    return out.size();
  }
  if (con_line_.empty()) {
    LineInput& input = line_input(kConLineCapacity);
    if (!edit_line(input, true)) return std::nullopt;
    con_line_ = input.editor.text() + "\r\n";
    line_input_.reset();
    if (con_line_.front() == kCtrlZ) {  // Ctrl-Z at the start of a line: end of file
      con_line_.clear();
      return 0;
    }
  }
  const size_t n = std::min(out.size(), con_line_.size());
  std::copy_n(con_line_.begin(), n, out.begin());
  con_line_.erase(0, n);
  return n;
}

// ---- The console functions ------------------------------------------------------------

void Dos::console_input(bool echo, bool check_break) {
  const std::optional<uint8_t> ch = stdin_char();
  if (!ch) return wait_for_input();
  if (check_break && *ch == kCtrlC) return raise_break();
  if (echo) stdout_write(std::span(&*ch, 1));
  regs()[AL] = *ch;
}

void Dos::console_output() {
  if (check_for_break()) return;
  Registers& r = regs();
  const uint8_t ch = r[DL];
  stdout_write(std::span(&ch, 1));
  r[AL] = ch == '\t' ? ' ' : ch;
}

void Dos::printer_output() {
  if (check_for_break()) return;
  const uint8_t ch = regs()[DL];
  printer_write(std::span(&ch, 1));
}

void Dos::direct_console() {
  Registers& r = regs();
  if (r[DL] != 0xFF) {
    const uint8_t ch = r[DL];
    stdout_write(std::span(&ch, 1));
    r[AL] = ch;
    return;
  }
  const bool ready = stdin_ready();
  r[AL] = ready ? *stdin_char() : 0;
  machine_.set_caller_flags(flag::ZF, !ready);
}

void Dos::print_string() {
  if (check_for_break()) return;
  Registers& r = regs();
  const uint32_t start = linear_address(r.seg[DS], r.w[DX]);
  std::vector<uint8_t> text;
  for (uint32_t i = 0; i < 0x10000; ++i) {
    const uint8_t c = memory().read8(start + i);
    if (c == '$') break;
    text.push_back(c);
  }
  stdout_write(text);
  r[AL] = '$';
}

void Dos::buffered_input() {
  Registers& r = regs();
  const uint16_t ds = r.seg[DS], dx = r.w[DX];
  const uint8_t room = memory().read8(linear_address(ds, dx));
  if (room == 0) return;
  LineInput& input = line_input(uint16_t(room - 1));
  if (!edit_line(input, false)) return;
  const std::string line = input.editor.text() + "\r";
  memory().write8(linear_address(ds, uint16_t(dx + 1)), uint8_t(line.size() - 1));
  dos::write_string(memory(), ds, uint16_t(dx + 2), line);
  line_input_.reset();
}

void Dos::input_status() {
  if (check_for_break()) return;
  regs()[AL] = stdin_ready() ? 0xFF : 0x00;
}

void Dos::flush_and_input() {
  Registers& r = regs();
  // The buffer is emptied once per call: when the call comes again after a wait, the
  // key that ended the wait must stay.
  if (flushed_for_ != request()) {
    pending_scan_.reset();
    while (keyboard_ready()) keyboard_char();
    pending_scan_.reset();
    flushed_for_ = request();
  }
  switch (r[AL]) {
    case 0x01: console_input(true, true); break;
    case 0x06: direct_console(); break;
    case 0x07: console_input(false, false); break;
    case 0x08: console_input(false, true); break;
    case 0x0A: buffered_input(); break;
    default: r[AL] = 0; break;
  }
  if (!waiting_) flushed_for_.reset();
}

void Dos::break_flag() {
  Registers& r = regs();
  switch (r[AL]) {
    case 0x00: r[DL] = break_checking_ ? 1 : 0; return;
    case 0x01: break_checking_ = r[DL] & 1; return;
    case 0x02: {
      const bool old = break_checking_;
      break_checking_ = r[DL] & 1;
      r[DL] = old ? 1 : 0;
      return;
    }
    case 0x05: r[DL] = 3; return;  // booted from C:
    case 0x06:
      r.w[BX] = 0x0005;  // 5.00, revision 0, DOS in conventional memory
      r.w[DX] = 0x0000;
      return;
    default: r[AL] = 0xFF; return;
  }
}

}  // namespace pc
