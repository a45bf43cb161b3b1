// The keys of the Editor's two key tables as the keyboard service gives them (scan code
// times 256 plus character). Esc, Enter and F1-F10 are in key_dispatch.h.
#pragma once

#include <cstdint>

namespace torvik::editor::key {

inline constexpr std::uint16_t kUp = 0x4800;
inline constexpr std::uint16_t kDown = 0x5000;
inline constexpr std::uint16_t kLeft = 0x4B00;
inline constexpr std::uint16_t kRight = 0x4D00;
inline constexpr std::uint16_t kHome = 0x4700;
inline constexpr std::uint16_t kEnd = 0x4F00;
inline constexpr std::uint16_t kPgUp = 0x4900;
inline constexpr std::uint16_t kPgDn = 0x5100;
inline constexpr std::uint16_t kCtrlPgUp = 0x8400;
inline constexpr std::uint16_t kCtrlPgDn = 0x7600;
inline constexpr std::uint16_t kCtrlHome = 0x7700;
inline constexpr std::uint16_t kCtrlEnd = 0x7500;
inline constexpr std::uint16_t kCtrlLeft = 0x7300;
inline constexpr std::uint16_t kCtrlRight = 0x7400;
inline constexpr std::uint16_t kTab = 0x0F09;
inline constexpr std::uint16_t kShiftTab = 0x0F00;
inline constexpr std::uint16_t kInsert = 0x5200;
inline constexpr std::uint16_t kDelete = 0x5300;
inline constexpr std::uint16_t kBackspace = 0x0E08;
inline constexpr std::uint16_t kCtrlBackspace = 0x0E7F;
inline constexpr std::uint16_t kCtrlI = 0x1709;
// Line operations.
inline constexpr std::uint16_t kAltE = 0x1200;  // erase to the end of the line
inline constexpr std::uint16_t kAltS = 0x1F00;  // split
inline constexpr std::uint16_t kAltJ = 0x2400;  // join
inline constexpr std::uint16_t kAltT = 0x1400;  // restore
inline constexpr std::uint16_t kAltI = 0x1700;  // insert a line before
// Marks and blocks.
inline constexpr std::uint16_t kAltB = 0x3000;
inline constexpr std::uint16_t kAltL = 0x2600;
inline constexpr std::uint16_t kAltA = 0x1E00;
inline constexpr std::uint16_t kAltZ = 0x2C00;
inline constexpr std::uint16_t kAltU = 0x1600;
inline constexpr std::uint16_t kAltD = 0x2000;
inline constexpr std::uint16_t kAltC = 0x2E00;
inline constexpr std::uint16_t kAltO = 0x1800;
inline constexpr std::uint16_t kAltP = 0x1900;
// Find, and find and replace.
inline constexpr std::uint16_t kAltF = 0x2100;
inline constexpr std::uint16_t kAltR = 0x1300;

// The character of a key; keys from 32 up are typed.
inline constexpr std::uint8_t character(std::uint16_t code) { return std::uint8_t(code & 0xFF); }
inline constexpr bool is_typed(std::uint16_t code) { return character(code) >= 0x20; }

}  // namespace torvik::editor::key
