#include "platform/machine/machine.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "platform/bios/bios.h"
#include "platform/devices/cmos_clock.h"
#include "platform/devices/game_port.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/pic.h"
#include "platform/devices/pit.h"
#include "platform/devices/serial_ports.h"
#include "platform/devices/speaker_sound.h"
#include "platform/devices/video/video.h"
#include "platform/dos/dos.h"
#include "platform/input/key_typist.h"
#include "platform/machine/frontend.h"
#include "platform/machine/wall_clock.h"
#include "platform/mouse/mouse_driver.h"

namespace pc {

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint8_t kSti = 0xFB;
constexpr uint8_t kHlt = 0xF4;
constexpr uint8_t kCli = 0xFA;
constexpr uint8_t kIret = 0xCF;

// A harmless interrupt handler where the IBM BIOS keeps its own (F000:FF53h); every
// vector points here until a device or service claims it.
constexpr uint16_t kDefaultIretOffset = 0xFF53;

// Instructions per slice with the host clock: short enough that timer interrupts come
// within tens of microseconds of their time, long enough that reading the clock costs
// nothing measurable.
constexpr uint64_t kHostSlice = 8192;
// With virtual time a slice runs to the next timed event; this bounds the time between
// looks at the host clock (time limit, screen updates).
constexpr uint64_t kMaxVirtualSlice = 1 << 20;
// Input is fed and the screen presented 50 times a second (input in machine time so
// that virtual-time runs repeat exactly, presentation in host time).
constexpr uint64_t kInputPeriod = Machine::kPitHz / 50;
constexpr auto kPresentPeriod = std::chrono::milliseconds(20);
// The speaker's sound is made in pieces of this much machine time.
constexpr uint64_t kSoundPeriod = Machine::kPitHz / 100;
// Services calling emulated code that calls services again: each level holds host
// stack, so a program that recurses this way is stopped here.
constexpr int kMaxCallDepth = 200;
// The serial ports' host ends are looked at this often while the PC runs, and a sleep
// lasts no longer while a port has one, so that what arrives is taken in time.
constexpr auto kHostLinkPoll = std::chrono::milliseconds(1);
constexpr auto kLongestSleepWithLinks = std::chrono::milliseconds(2);
// After an idle-loop check that fails, up to 2^kMostLoopBackoff slices go unchecked
// while the program stays at the same place.
constexpr unsigned kMostLoopBackoff = 10;
// Slices that keep ending within this many bytes of the same place may be in a loop that
// only waits.
constexpr uint16_t kLoopWatchReach = 256;

}  // namespace

Machine::Machine(const MachineConfig& config) : config_(config), power_on_(Clock::now()) {
  wall_clock_ = std::make_unique<WallClock>(*this);
  if (config_.fpu) fpu_ = std::make_unique<Fpu8087>(memory_);
  cpu_ = std::make_unique<Cpu>(memory_, io_, this, fpu_.get());
  // The 8087's error line reaches the processor as NMI, as on the PC and XT.
  if (fpu_) fpu_->set_interrupt_request_handler([this] { cpu_->raise_nmi(); });

  // Option ROM space nobody answers; video memory and its ROM below C8000h belong to
  // the video adapter, the system ROM to the BIOS.
  memory_.set_kind(0xC8000, 0xF0000, Memory::PageKind::kUnmapped);
  memory_.set_kind(0xF0000, kMemorySize, Memory::PageKind::kRom);
  place_rom_data(kDefaultIretOffset, std::array<uint8_t, 1>{kIret});
  for (int vector = 0; vector < 256; ++vector) set_vector(uint8_t(vector), {kRomSegment, kDefaultIretOffset});
  // Called code returns here. Reached any other way, the processor stops for good.
  return_stub_ = add_rom_stub(
      [this] {
        if (call_depth_ == 0) return;
        returned_depth_ = call_depth_;
        cpu_->request_stop();
      },
      std::array<uint8_t, 2>{kCli, kHlt});
  return_trap_ = uint8_t(services_.size() - 1);

  cpu_->reset();
  pic_ = std::make_unique<Pic>(*this);
  speaker_sound_ = std::make_unique<SpeakerSound>();
  pit_ = std::make_unique<Pit>(*this);
  serial_ = std::make_unique<SerialPorts>(*this);
  game_port_ = std::make_unique<GamePort>(io_, [this] { return paced_time(); });
  for (int i = 0; i < 2; ++i) game_port_->set_stick(i, config_.joysticks[i]);
  keyboard_ = std::make_unique<Keyboard>(*this);
  video_ = std::make_unique<Video>(*this);
  bios_ = std::make_unique<Bios>(*this);
  cmos_ = std::make_unique<CmosClock>(*this);
  dos_ = std::make_unique<Dos>(*this);
  if (config_.mouse) mouse_ = std::make_unique<MouseDriver>(*this);
  key_typist_ = std::make_unique<KeyTypist>(*keyboard_, memory_);
}

Machine::~Machine() = default;

// ---- Host services behind ROM stubs ---------------------------------------------------

uint8_t Machine::register_trap(Service service, bool halting_stub) {
  if (services_.size() >= 256) throw std::length_error("all 256 host trap numbers are in use");
  services_.push_back({std::move(service), halting_stub});
  return uint8_t(services_.size() - 1);
}

FarPtr Machine::place_stub(uint8_t trap, bool halting_stub, std::span<const uint8_t> tail) {
  std::vector<uint8_t> code;
  if (halting_stub) code = {kSti, kHlt};
  code.insert(code.end(), {kTrapOpcode, kTrapModrm, trap});
  code.insert(code.end(), tail.begin(), tail.end());
  FarPtr stub = add_rom_data(code);
  if (halting_stub) stub.offset += 2;
  return stub;
}

FarPtr Machine::add_rom_stub(Service service, std::span<const uint8_t> tail) {
  return place_stub(register_trap(std::move(service), false), false, tail);
}

FarPtr Machine::add_service_stub(Service service) {
  return place_stub(register_trap(std::move(service), true), true, std::array<uint8_t, 1>{kIret});
}

FarPtr Machine::install_interrupt_service(uint8_t vector, Service service) {
  const FarPtr stub = add_service_stub(std::move(service));
  set_vector(vector, stub);
  return stub;
}

FarPtr Machine::add_rom_data(std::span<const uint8_t> bytes) {
  // Word alignment keeps tables the BIOS hands out at even addresses, as the IBM ROM does.
  const uint32_t start = (rom_next_ + 1u) & ~1u;
  if (start + bytes.size() > kRomFixedStart) throw std::length_error("the BIOS ROM is full");
  std::copy(bytes.begin(), bytes.end(), memory_.raw() + linear_address(kRomSegment, uint16_t(start)));
  rom_next_ = uint16_t(start + bytes.size());
  return {kRomSegment, uint16_t(start)};
}

void Machine::place_rom_data(uint16_t offset, std::span<const uint8_t> bytes) {
  if (offset < kRomFixedStart || offset + bytes.size() > 0x10000)
    throw std::out_of_range("fixed ROM data must lie in F000:E000h-FFFFh");
  std::copy(bytes.begin(), bytes.end(), memory_.raw() + linear_address(kRomSegment, offset));
}

void Machine::set_vector(uint8_t vector, FarPtr target) {
  memory_.write16(vector * 4u, target.offset);
  memory_.write16(vector * 4u + 2, target.segment);
}

FarPtr Machine::vector(uint8_t vector) const {
  return {memory_.read16(vector * 4u + 2), memory_.read16(vector * 4u)};
}

void Machine::set_caller_flags(uint16_t mask, bool on) {
  Registers& r = cpu_->regs();
  const uint32_t stack = linear_address(r.seg[SS], 0);
  const uint16_t at = uint16_t(r.w[SP] + 4);
  const uint16_t flags = memory_.read16(stack, at);
  memory_.write16(stack, at, on ? uint16_t(flags | mask) : uint16_t(flags & ~mask));
}

void Machine::retry_after_halt() {
  if (current_trap_ < 0 || !services_[current_trap_].halting_stub)
    throw std::logic_error("retry_after_halt outside a service stub that can halt");
  // Back from past the trap to the "sti; hlt" before it.
  cpu_->regs().ip = uint16_t(cpu_->regs().ip - 5);
}

void Machine::wait_for_key() {
  if (frontend_) frontend_->present(*this);
  feed_input();
  if (input_exhausted_ && key_typist_->ready_for_key()) {
    end_run(RunEnd::kInputExhausted, "the key script is used up and the program waits for a key");
    return;
  }
  retry_after_halt();
}

void Machine::report_empty_key_poll() {
  if (!config_.virtual_time) {
    const uint64_t work = service_calls_ - queries_;
    const uint64_t executed = cpu_->executed();
    if (work == poll_work_ && io_.accesses() == poll_ports_ && executed - poll_executed_ < kIdlePollInstructions) {
      idle_requested_ = true;
      cpu_->request_stop();
    }
    poll_work_ = work;
    poll_ports_ = io_.accesses();
    poll_executed_ = executed;
  }
  feed_input();
  if (!input_exhausted_ || !key_typist_->ready_for_key() || serial_input_possible()) {
    poll_window_start_.reset();
    return;
  }
  const uint64_t t = now();
  if (!poll_window_start_ || t - last_empty_poll_ > kKeyPollGap) poll_window_start_ = t;
  last_empty_poll_ = t;
  if (t - *poll_window_start_ >= kKeyPollGrace)
    end_run(RunEnd::kInputExhausted, "the key script is used up and the program keeps polling for a key or the mouse");
}

// A port whose host end can send (a pty or a TCP peer) may still bring what a program
// polling the keyboard waits for (the run-time's port reads poll it too).
bool Machine::serial_input_possible() const {
  for (const auto& host : config_.serial_ports)
    if (host && host->kind != SerialHost::Kind::kFile) return true;
  return false;
}

bool Machine::host_trap(uint8_t number) {
  if (number >= services_.size()) return false;
  if (number != return_trap_) ++service_calls_;
  const int outer = current_trap_;
  current_trap_ = number;
  services_[number].service();
  current_trap_ = outer;
  return true;
}

uint8_t Machine::acknowledge_interrupt() { return pic_->acknowledge(); }

// ---- Time ---------------------------------------------------------------------------

uint64_t Machine::now() const {
  if (config_.virtual_time) {
    const uint64_t pending = (cpu_->executed() - virtual_executed_) * kPitHz + virtual_remainder_;
    return virtual_ticks_ + pending / kVirtualInstructionsPerSecond;
  }
  const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - power_on_).count();
  return uint64_t((unsigned __int128)elapsed * kPitHz / 1'000'000'000);
}

uint64_t Machine::paced_time() const {
  return uint64_t((unsigned __int128)cpu_->executed() * kPitHz / kVirtualInstructionsPerSecond);
}

// Moves the instructions run so far into the tick count, so that the products in now()
// stay small however long the machine runs.
void Machine::fold_virtual_time() {
  const uint64_t executed = cpu_->executed();
  const uint64_t pending = (executed - virtual_executed_) * kPitHz + virtual_remainder_;
  virtual_ticks_ += pending / kVirtualInstructionsPerSecond;
  virtual_remainder_ = pending % kVirtualInstructionsPerSecond;
  virtual_executed_ = executed;
}

Clock::time_point Machine::host_time_of(uint64_t ticks) const {
  if (ticks >= kPitHz * 3600 * 24 * 365) return Clock::time_point::max();
  return power_on_ + std::chrono::nanoseconds(uint64_t((unsigned __int128)ticks * 1'000'000'000 / kPitHz));
}

void Machine::add_timed_device(TimedDevice* device) { timed_devices_.push_back(device); }

uint64_t Machine::next_event_time() const {
  uint64_t next = (frontend_ && !input_exhausted_) ? next_input_ : UINT64_MAX;
  for (const TimedDevice* device : timed_devices_) next = std::min(next, device->next_event());
  return next;
}

// The next event that can end a halt: only interrupts the controller lets through do,
// and input only by way of the keyboard's IRQ.
uint64_t Machine::next_wake_time() const {
  const bool keys_wake = pic_->irq_enabled(1);
  uint64_t next = (frontend_ && !input_exhausted_ && keys_wake) ? next_input_ : UINT64_MAX;
  for (const TimedDevice* device : timed_devices_)
    if (device->irq() < 0 || pic_->irq_enabled(unsigned(device->irq()))) next = std::min(next, device->next_event());
  return next;
}

// ---- Running ------------------------------------------------------------------------

Machine::RunResult Machine::run(std::optional<std::chrono::milliseconds> limit) {
  if (run_depth_ == 0) run_end_.reset();
  deadline_ = limit ? Clock::now() + *limit : Clock::time_point::max();
  limit_ = limit.value_or(std::chrono::milliseconds(0));
  RunResult result = run_loop(0);
  deadline_ = Clock::time_point::max();
  return result;
}

Machine::RunResult Machine::call_far(FarPtr target) {
  if (run_depth_ == 0) run_end_.reset();
  if (call_depth_ >= kMaxCallDepth) {
    end_run(RunEnd::kStopped, "the program made the PC's services call back into it more than " +
                                  std::to_string(kMaxCallDepth) + " levels deep");
    return *run_end_;
  }
  Registers& r = cpu_->regs();
  const uint16_t caller_cs = r.seg[CS];
  const uint16_t caller_ip = r.ip;
  const uint32_t stack = linear_address(r.seg[SS], 0);
  r.w[SP] = uint16_t(r.w[SP] - 2);
  memory_.write16(stack, r.w[SP], return_stub_.segment);
  r.w[SP] = uint16_t(r.w[SP] - 2);
  memory_.write16(stack, r.w[SP], return_stub_.offset);
  r.seg[CS] = target.segment;
  r.ip = target.offset;
  cpu_->set_halted(false);

  const int depth = ++call_depth_;
  RunResult result = run_loop(depth);
  --call_depth_;
  if (result.end == RunEnd::kReturned) {
    r.seg[CS] = caller_cs;
    r.ip = caller_ip;
  } else if (run_depth_ > 0) {
    // The processor loop around the service that called us must stop as well.
    cpu_->request_stop();
  }
  return result;
}

void Machine::exit(int code) { end_run(RunEnd::kExited, "", code); }

void Machine::stop(std::string message) { end_run(RunEnd::kStopped, std::move(message)); }

void Machine::end_run(RunEnd end, std::string message, int exit_code) {
  if (!run_end_) run_end_ = RunResult{end, exit_code, std::move(message)};
  cpu_->request_stop();
}

std::string Machine::where() const {
  char text[16];
  std::snprintf(text, sizeof text, "%04X:%04X", cpu_->regs().seg[CS], cpu_->regs().ip);
  return text;
}

Machine::RunResult Machine::run_loop(int depth) {
  ++run_depth_;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{run_depth_};
  for (;;) {
    if (run_end_) return *run_end_;
    if (depth > 0 && returned_depth_ == depth) {
      returned_depth_ = 0;
      return {RunEnd::kReturned, 0, ""};
    }
    if (config_.virtual_time) fold_virtual_time();
    const uint64_t t = now();
    service_devices(t);
    if (run_end_) continue;
    if (idle_requested_) {
      idle_if_requested(t);
      continue;
    }
    if (cpu_->halted() && !(cpu_->flag(flag::IF) && pic_->interrupt_pending())) {
      idle_while_halted(t);
      continue;
    }
    if (cpu_->run(slice_budget(t)) == Cpu::StopReason::kBudget && !config_.virtual_time) look_for_idle_loop();
  }
}

void Machine::service_devices(uint64_t t) {
  for (TimedDevice* device : timed_devices_)
    if (device->next_event() <= t) device->advance(t);
  if (frontend_ && !input_exhausted_ && t >= next_input_) {
    feed_input();
    next_input_ = t + kInputPeriod;
  }
  if (t >= next_sound_) {
    speaker_sound_->render(t);
    next_sound_ = t + kSoundPeriod;
  }
  const Clock::time_point host_now = Clock::now();
  if (serial_->any() && host_now >= next_host_poll_) {
    serial_->poll_hosts();
    next_host_poll_ = host_now + kHostLinkPoll;
  }
  if (host_now >= deadline_) {
    char limit[32];
    std::snprintf(limit, sizeof limit, "%g", limit_.count() / 1000.0);
    end_run(RunEnd::kTimeout, std::string("the time limit of ") + limit + " s ran out at " + where());
    return;
  }
  if (frontend_ && host_now >= next_present_) {
    frontend_->present(*this);
    next_present_ = host_now + kPresentPeriod;
  }
}

void Machine::feed_input() {
  if (!frontend_) {
    input_exhausted_ = true;
    return;
  }
  if (!input_exhausted_) input_exhausted_ = !frontend_->feed_input(*this);
}

void Machine::idle_while_halted(uint64_t t) {
  if (!cpu_->flag(flag::IF)) {
    end_run(RunEnd::kDeadlocked, "the processor halted with interrupts disabled at " + where());
    return;
  }
  const uint64_t next = next_wake_time();
  if (next == UINT64_MAX) {
    // No timer runs and no input will come: a program halted with the keyboard
    // interrupt open was waiting for a key.
    if (pic_->irq_enabled(1))
      end_run(RunEnd::kInputExhausted, "the key script is used up and the program halted waiting for input");
    else
      end_run(RunEnd::kDeadlocked, "the processor halted at " + where() + " and nothing is left to wake it");
    return;
  }
  if (next <= t) return;
  sleep_until(next);
}

// Until machine time `next`: skipped to with virtual time, slept through with the host's.
void Machine::sleep_until(uint64_t next) {
  if (config_.virtual_time) {
    fold_virtual_time();
    virtual_ticks_ = next;
    virtual_remainder_ = 0;
    return;
  }
  Clock::time_point wake = std::min(host_time_of(next), deadline_);
  if (frontend_) wake = std::min(wake, next_present_);
  // With serial host ends, the sleep goes in short pieces that look at them in between,
  // and ends early when something arrives there, or when the front end's input ends a piece.
  for (;;) {
    const Clock::time_point piece = serial_->any() ? std::min(wake, Clock::now() + kLongestSleepWithLinks) : wake;
    if (frontend_)
      frontend_->idle_until(piece);
    else
      std::this_thread::sleep_until(piece);
    const Clock::time_point host_now = Clock::now();
    if (!serial_->any() || host_now >= wake || (frontend_ && host_now < piece)) break;
    if (serial_->poll_hosts()) break;
  }
  // Input may have arrived early: take it now rather than at the next period.
  if (frontend_) next_input_ = 0;
}

void Machine::retry_after_next_event() {
  if (current_trap_ < 0) throw std::logic_error("retry_after_next_event outside a service");
  // Back to the trap itself.
  cpu_->regs().ip = uint16_t(cpu_->regs().ip - 3);
  idle_requested_ = true;
  cpu_->request_stop();
}

void Machine::idle_if_requested(uint64_t t) {
  idle_requested_ = false;
  const uint64_t next = next_event_time();
  if (next > t && next != UINT64_MAX) sleep_until(next);
}

// ---- Loops that only wait -----------------------------------------------------------

void Machine::look_for_idle_loop() {
  const Registers& r = cpu_->regs();
  LoopWatch& watch = loop_watch_;
  const bool near = r.seg[CS] == watch.cs && uint16_t(r.ip - watch.ip + kLoopWatchReach) < 2 * kLoopWatchReach;
  const bool quiet = watch.service_calls == service_calls_ && watch.port_accesses == io_.accesses();
  watch.cs = r.seg[CS];
  watch.ip = r.ip;
  watch.service_calls = service_calls_;
  watch.port_accesses = io_.accesses();
  if (!near || !quiet || cpu_->tracer()) {
    watch.backoff = watch.skip = 0;
    return;
  }
  if (watch.skip > 0) {
    --watch.skip;
    return;
  }
  if (loop_only_waits()) {
    watch.backoff = 0;
    idle_requested_ = true;
    return;
  }
  watch.backoff = std::min(watch.backoff + 1, kMostLoopBackoff);
  watch.skip = 1u << watch.backoff;
}

// Runs the program on instruction by instruction: true when it comes back to the same
// registers and flags within kIdleLoopLength instructions, having changed no memory and
// called no service and no port. Until an interrupt or input changes memory, such a loop
// would go round the same way for ever.
bool Machine::loop_only_waits() {
  const Registers start = cpu_->regs();
  const uint16_t flags = cpu_->flags();
  const uint64_t calls = service_calls_, ports = io_.accesses();
  memory_.watch_writes(true);
  const uint64_t writes = memory_.changing_writes();
  bool waits = false;
  // A return from call_far, the end of the run or a stop leaves it to the run loop.
  for (int i = 0; i < kIdleLoopLength && !run_end_ && !idle_requested_ && returned_depth_ == 0; ++i) {
    if (cpu_->run(1) != Cpu::StopReason::kBudget) break;
    if (service_calls_ != calls || io_.accesses() != ports || memory_.changing_writes() != writes || cpu_->halted())
      break;
    if (std::memcmp(&cpu_->regs(), &start, sizeof start) == 0 && cpu_->flags() == flags) {
      waits = true;
      break;
    }
  }
  memory_.watch_writes(false);
  return waits;
}

uint64_t Machine::slice_budget(uint64_t t) const {
  if (!config_.virtual_time) return kHostSlice;
  const uint64_t next = next_event_time();
  if (next <= t) return 1;
  if (next - t >= kMaxVirtualSlice * kPitHz / kVirtualInstructionsPerSecond) return kMaxVirtualSlice;
  return std::max<uint64_t>(1, ((next - t) * kVirtualInstructionsPerSecond + kPitHz - 1) / kPitHz);
}

}  // namespace pc
