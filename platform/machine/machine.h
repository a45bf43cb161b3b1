// The emulated PC: processor, coprocessor, memory, ports, devices, BIOS and DOS, and the
// typist through which the host types on its keyboard.
//
// Devices and services are C++ objects that wire themselves to the machine in their
// constructors: they attach to I/O ports, place trap stubs in ROM and point interrupt
// vectors at them, so that programs can hook and chain every vector as on a real PC.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/cpu/cpu.h"
#include "platform/cpu/fpu8087.h"
#include "platform/io/io_bus.h"
#include "platform/machine/machine_config.h"
#include "platform/memory/memory.h"

namespace pc {

class Frontend;
class WallClock;
class Pic;
class Pit;
class Keyboard;
class KeyTypist;
class Video;
class Bios;
class CmosClock;
class Dos;
class GamePort;
class SerialPorts;
class SpeakerSound;
class MouseDriver;

struct FarPtr {
  uint16_t segment = 0;
  uint16_t offset = 0;
  uint32_t linear() const { return linear_address(segment, offset); }
  bool operator==(const FarPtr&) const = default;
};

// Something that acts at points in time: the timer, later serial ports and sound.
class TimedDevice {
 public:
  virtual ~TimedDevice() = default;
  // Brings the device up to `now` (in PIT clock ticks), raising interrupts that fell due.
  virtual void advance(uint64_t now) = 0;
  // The next time at which the device will act on its own; UINT64_MAX for never.
  virtual uint64_t next_event() const = 0;
  // The IRQ its events raise, or -1 for events that may wake the processor otherwise.
  // A halted processor skips the events of devices whose IRQ is masked.
  virtual int irq() const { return -1; }
};

class Machine final : public CpuHooks {
 public:
  // The PIT's input clock; all machine time is counted in its ticks.
  static constexpr uint64_t kPitHz = 1193182;

  explicit Machine(const MachineConfig& config);
  ~Machine() override;
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  const MachineConfig& config() const { return config_; }
  Memory& memory() { return memory_; }
  IoBus& io() { return io_; }
  Cpu& cpu() { return *cpu_; }
  Fpu8087* fpu() { return fpu_.get(); }
  WallClock& wall_clock() { return *wall_clock_; }
  Pic& pic() { return *pic_; }
  Pit& pit() { return *pit_; }
  Keyboard& keyboard() { return *keyboard_; }
  // Typing key words on the keyboard, for front ends and tests.
  KeyTypist& key_typist() { return *key_typist_; }
  Video& video() { return *video_; }
  Bios& bios() { return *bios_; }
  Dos& dos() { return *dos_; }
  SerialPorts& serial() { return *serial_; }
  // The game adapter at 201h; front ends plug joysticks in and move them here.
  GamePort& game_port() { return *game_port_; }
  // The speaker's sound: sinks added here hear it while the PC runs.
  SpeakerSound& speaker_sound() { return *speaker_sound_; }
  // The mouse driver (interrupt 33h), with the host side that front ends feed; null
  // without MachineConfig::mouse.
  MouseDriver* mouse() { return mouse_.get(); }

  // ---- Host services behind ROM stubs -------------------------------------------
  // Stubs and data live in segment F000h: allocated upwards from F000:0000h below
  // kRomFixedStart, placed at fixed offsets above it. Each stub takes one of the 256
  // trap numbers.
  static constexpr uint16_t kRomSegment = 0xF000;
  static constexpr uint16_t kRomFixedStart = 0xE000;
  using Service = std::function<void()>;
  // Places "trap n" in ROM followed by `tail` (8086 code run after the service
  // returns) and returns the address of the trap.
  FarPtr add_rom_stub(Service service, std::span<const uint8_t> tail);
  // An interrupt service: a stub "sti; hlt; trap n; iret" with the vector pointing at
  // the trap. While it runs, the caller's IP, CS and FLAGS lie at SS:SP.
  FarPtr install_interrupt_service(uint8_t vector, Service service);
  // The stub of install_interrupt_service without a vector: "sti; hlt; trap n; iret".
  // A service that jumps to it may wait with retry_after_halt().
  FarPtr add_service_stub(Service service);
  // Copies bytes into ROM (tables, fonts, strings) and returns where they lie.
  FarPtr add_rom_data(std::span<const uint8_t> bytes);
  // Puts bytes at a fixed offset of segment F000h, at or above kRomFixedStart, where
  // the IBM BIOS keeps things that programs look for at known addresses (the 8x8 font
  // at F000:FA6Eh, the reset entry, date and model byte at F000:FFF0h-FFFFh).
  void place_rom_data(uint16_t offset, std::span<const uint8_t> bytes);
  void set_vector(uint8_t vector, FarPtr target);
  FarPtr vector(uint8_t vector) const;
  // Inside an interrupt service: sets or clears flags in the FLAGS word that IRET restores.
  void set_caller_flags(uint16_t mask, bool on);
  // Inside an interrupt service: halt until the next interrupt, then run the service again.
  void retry_after_halt();
  // Inside a service that needs a key and has none: tells the front end, then retries
  // after a halt. With a used-up key script the run ends here.
  void wait_for_key();
  // Inside a service that checks for a key without waiting and finds none (interrupt
  // 16h function 01h, DOS function 0Bh): lets the front end feed input. Once the input
  // is used up, a program that keeps polling for kKeyPollGrace of machine time (each
  // poll within kKeyPollGap of the one before) ends the run as waiting for a key would,
  // unless a serial port's host end can still send.
  void report_empty_key_poll();
  static constexpr uint64_t kKeyPollGrace = kPitHz / 2;
  static constexpr uint64_t kKeyPollGap = kPitHz / 8;

  // ---- Idle programs ------------------------------------------------------------------
  // With the host clock, a program that only waits does not keep a host core busy: the
  // host sleeps until the next event that could change what the program sees (a timer
  // interrupt, input, a serial byte, the screen's next presentation), which keeps the
  // PC's time true. Waiting shows in three ways: a halt; an empty key poll that follows
  // the last one within kIdlePollInstructions with no service but queries and no port
  // access between them (a program that plays the speaker between polls works); a loop of at most kIdleLoopLength
  // instructions that comes round to the same registers without changing memory or touching a port (a wait on the tick
  // count). Virtual-time runs never sleep for the last two, so that they repeat exactly.
  static constexpr uint64_t kIdlePollInstructions = 4096;
  static constexpr int kIdleLoopLength = 64;
  // Inside a service that only reads state (a key poll, the time, a status): it does
  // not count as work between two key polls.
  void count_as_query() { ++queries_; }
  // Inside a service that waits for something an interrupt, input or a device can bring
  // (a serial byte): the service runs again after the next event that could bring it;
  // until then the host sleeps, or with virtual time machine time skips to it as a halt
  // does. Interrupts are taken in between.
  void retry_after_next_event();

  // ---- Time ------------------------------------------------------------------------
  // Machine time in PIT clock ticks since power-on: from the host clock, or with
  // virtual time from the instruction count at kVirtualInstructionsPerSecond (a fast
  // AT's pace, so that delay loops and timer-paced programs take believable time)
  // with halts skipping to the next timed event.
  static constexpr uint64_t kVirtualInstructionsPerSecond = 8'000'000;
  uint64_t now() const;
  // The time a counting loop sees: the instructions run so far at the virtual-time pace,
  // in PIT ticks, with either clock. Devices that programs time by counting polls (the
  // game port) run on it, so the counts do not depend on the host's speed.
  uint64_t paced_time() const;
  void add_timed_device(TimedDevice* device);

  // ---- Running ---------------------------------------------------------------------
  // kReturned: only from call_far, when the called code has returned.
  enum class RunEnd { kExited, kTimeout, kInputExhausted, kDeadlocked, kStopped, kReturned };
  struct RunResult {
    RunEnd end = RunEnd::kStopped;
    int exit_code = 0;
    std::string message;  // why the run ended, for the user, when it did not end by itself
  };
  void set_frontend(Frontend* frontend) { frontend_ = frontend; }
  // Runs the PC until the program exits, the front end's input is used up while a key
  // is awaited, the host-time limit passes, the processor halts for good (interrupts
  // off), or stop() is called.
  RunResult run(std::optional<std::chrono::milliseconds> limit = std::nullopt);
  // The program has ended (DOS termination at the top level): run() returns kExited.
  void exit(int code);
  // Ends the run with kStopped; the message says why, for the user.
  void stop(std::string message = "");
  // Calls emulated code at `target` with the current registers (a far call) and returns
  // when it returns far: kReturned, with CS:IP as they were before the call. Nested
  // calls are allowed, also from inside services. If the run ends inside the call
  // (exit, timeout, stop...), that end is returned; a service then returns at once and
  // the run() around it ends the same way. Outside run(), no time limit applies.
  RunResult call_far(FarPtr target);

  // ---- CpuHooks ---------------------------------------------------------------------
  bool host_trap(uint8_t number) override;
  uint8_t acknowledge_interrupt() override;

 private:
  bool serial_input_possible() const;
  MachineConfig config_;
  Memory memory_;
  IoBus io_;
  std::unique_ptr<Fpu8087> fpu_;
  std::unique_ptr<Cpu> cpu_;
  std::unique_ptr<WallClock> wall_clock_;
  std::unique_ptr<Pic> pic_;
  std::unique_ptr<Pit> pit_;
  std::unique_ptr<Keyboard> keyboard_;
  std::unique_ptr<Video> video_;
  std::unique_ptr<Bios> bios_;
  std::unique_ptr<CmosClock> cmos_;
  std::unique_ptr<Dos> dos_;
  std::unique_ptr<KeyTypist> key_typist_;
  std::unique_ptr<SerialPorts> serial_;
  std::unique_ptr<GamePort> game_port_;
  std::unique_ptr<SpeakerSound> speaker_sound_;
  std::unique_ptr<MouseDriver> mouse_;
  uint64_t next_sound_ = 0;  // machine time of the next rendering of the speaker's sound
  Frontend* frontend_ = nullptr;
  std::vector<TimedDevice*> timed_devices_;
  // Trap registry and ROM allocation.
  struct TrapService {
    Service service;
    bool halting_stub = false;  // "sti; hlt" precede the trap
  };
  uint8_t register_trap(Service service, bool halting_stub);
  FarPtr place_stub(uint8_t trap, bool halting_stub, std::span<const uint8_t> tail);
  std::vector<TrapService> services_;  // indexed by trap number
  uint16_t rom_next_ = 0;              // next free offset in segment F000h
  int current_trap_ = -1;              // the service running now
  FarPtr return_stub_;                 // where called code returns to the host
  uint8_t return_trap_ = 0;

  // Running.
  RunResult run_loop(int depth);
  void end_run(RunEnd end, std::string message, int exit_code = 0);
  void service_devices(uint64_t now);
  void feed_input();
  void idle_while_halted(uint64_t now);
  void sleep_until(uint64_t next);
  void idle_if_requested(uint64_t now);
  void look_for_idle_loop();
  bool loop_only_waits();
  uint64_t next_event_time() const;
  uint64_t next_wake_time() const;
  uint64_t slice_budget(uint64_t now) const;
  std::chrono::steady_clock::time_point host_time_of(uint64_t ticks) const;
  void fold_virtual_time();
  std::string where() const;

  std::optional<RunResult> run_end_;  // latched until the outermost run or call returns
  int run_depth_ = 0;                 // run() and call_far() loops active
  int call_depth_ = 0;                // call_far() calls active
  int returned_depth_ = 0;            // the call whose return trap fired
  std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::time_point::max();
  std::chrono::milliseconds limit_{0};
  std::chrono::steady_clock::time_point next_present_{};
  uint64_t next_input_ = 0;  // machine time of the next feed_input
  bool input_exhausted_ = false;
  std::optional<uint64_t> poll_window_start_;
  uint64_t last_empty_poll_ = 0;
  std::chrono::steady_clock::time_point next_host_poll_{};  // serial ports' host ends
  // Idle programs.
  uint64_t service_calls_ = 0;  // host traps run, the returns of call_far aside
  uint64_t queries_ = 0;        // of them, services that only read state
  bool idle_requested_ = false;
  uint64_t poll_work_ = 0;      // service calls but queries at the last empty key poll
  uint64_t poll_ports_ = 0;     // port accesses then
  uint64_t poll_executed_ = 0;  // instruction count then
  struct LoopWatch {            // where the last slice ended, for the idle-loop check
    uint16_t cs = 0, ip = 0;
    uint64_t service_calls = 0, port_accesses = 0;
    unsigned backoff = 0, skip = 0;  // after failed checks, the slices left unchecked
  } loop_watch_;

  // Time.
  std::chrono::steady_clock::time_point power_on_;
  uint64_t virtual_ticks_ = 0;      // virtual time at virtual_executed_
  uint64_t virtual_executed_ = 0;   // instruction count folded into virtual_ticks_
  uint64_t virtual_remainder_ = 0;  // fraction of a tick, in instructions * kPitHz
};

}  // namespace pc
