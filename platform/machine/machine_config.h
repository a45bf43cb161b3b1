// How the emulated PC is put together, chosen at start.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/devices/game_port.h"

namespace pc {

enum class AdapterKind : uint8_t { kVga, kEga, kCga, kMcga, kMda, kHercules };
// A second, monochrome display beside a VGA (vga+mda, vga+hercules).
enum class SecondDisplay : uint8_t { kNone, kMda, kHercules };

// What the host connects to a serial port.
struct SerialHost {
  enum class Kind : uint8_t {
    kPty,   // a pseudo-terminal whose path the host's terminal programs open
    kFile,  // what the PC sends is written to `file`; nothing arrives
    kTcp,   // one client at a time on 127.0.0.1:tcp_port (0: a free port the system picks)
  };
  Kind kind = Kind::kPty;
  std::filesystem::path file;
  uint16_t tcp_port = 0;
};

struct MachineConfig {
  uint32_t memory_kb = 640;  // conventional memory, 64..640
  AdapterKind adapter = AdapterKind::kVga;
  SecondDisplay second_display = SecondDisplay::kNone;
  bool vesa = true;             // VGA only: a VESA BIOS answers interrupt 10h, 4Fxxh
  bool fpu = true;              // an 8087 sits beside the processor
  bool virtual_time = false;    // the timer follows the instruction count, so runs repeat exactly
  std::filesystem::path drive_c = ".";  // host folder mapped as drive C:
  bool stdout_to_host = false;  // DOS standard output goes to the host's stdout, not the screen
  // The host file that the printer on LPT1 appends to; none: the PC has no printer.
  std::optional<std::filesystem::path> printer = std::nullopt;
  // Bytes by which DOS's writes may still make files longer in this run; past them a
  // write stops short, as on a full disk (for tests). None: the host folder's own room.
  std::optional<uint64_t> disk_limit = std::nullopt;
  // DOS has its file-sharing support loaded (SHARE), so function 5Ch locks records; without
  // it 5Ch answers error 1, as DOS does then.
  bool record_locks = true;
  // COM1-COM4; a port left empty is not there at all.
  std::array<std::optional<SerialHost>, 4> serial_ports{};
  // A mouse driver is loaded (interrupt 33h) for a PS/2 mouse on IRQ 12.
  bool mouse = true;
  // Joysticks A and B on the game port at power-on (front ends move them later); the
  // port is always there, a stick only when given.
  std::array<std::optional<GamePort::Stick>, 2> joysticks{};
};

}  // namespace pc
