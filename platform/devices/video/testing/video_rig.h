// The machine the video tests drive.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/devices/video/text_screen.h"
#include "platform/devices/video/video.h"
#include "platform/machine/machine.h"

namespace pc {

constexpr FarPtr kCode{0x0600, 0x0000};
constexpr uint16_t kStackSegment = 0x0700;
constexpr uint16_t kBuffer = 0x0800;  // ES for the calls that fill a buffer

inline MachineConfig config_for(AdapterKind adapter, SecondDisplay second = SecondDisplay::kNone, bool vesa = true) {
  MachineConfig c;
  c.adapter = adapter;
  c.second_display = second;
  c.vesa = vesa;
  c.virtual_time = true;
  return c;
}

// A machine and the few bytes of 8086 code that reach the video BIOS through the
// interrupt vector, as programs do.
class Rig {
 public:
  explicit Rig(const MachineConfig& config) : machine_(config) {}

  Registers& regs() { return machine_.cpu().regs(); }
  // INT 10h with AX, BX, CX, DX; the other registers as the test left them.
  Registers& int10(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    static constexpr uint8_t kInt10Retf[] = {0xCD, 0x10, 0xCB};
    machine_.memory().load(kCode.linear(), kInt10Retf, sizeof kInt10Retf);
    return call(kCode, ax, bx, cx, dx);
  }
  Registers& call(FarPtr target, uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx) {
    Registers& r = regs();
    r[AX] = ax, r[BX] = bx, r[CX] = cx, r[DX] = dx;
    r[SS] = kStackSegment, r[SP] = 0xFFFE;
    const auto result = machine_.call_far(target);
    EXPECT_EQ(result.end, Machine::RunEnd::kReturned) << result.message;
    return r;
  }
  void teletype(const std::string& text) {
    for (char c : text) int10(uint16_t(0x0E00 | uint8_t(c)), 0x0007);
  }
  uint8_t bda8(uint32_t offset) { return machine_.memory().read8(0x400 + offset); }
  uint16_t bda16(uint32_t offset) { return machine_.memory().read16(0x400 + offset); }
  uint8_t read(uint32_t address) { return machine_.memory().read8(address); }
  void write(uint32_t address, uint8_t value) { machine_.memory().write8(address, value); }
  std::string read_string(uint32_t address, size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += char(read(address + uint32_t(i)));
    return s;
  }
  uint8_t in(uint16_t port) { return machine_.io().in8(port); }
  void out(uint16_t port, uint8_t value) { machine_.io().out8(port, value); }
  TextScreen screen() { return machine_.video().text_screen(); }
  char char_at(int row, int column) {
    TextScreen s = screen();
    return char(s.characters[size_t(row * s.columns + column)]);
  }
  uint8_t attribute_at(int row, int column) {
    TextScreen s = screen();
    return s.attributes[size_t(row * s.columns + column)];
  }
  Machine& machine() { return machine_; }

 private:
  Machine machine_;
};

}  // namespace pc
