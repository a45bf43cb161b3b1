// The BIOS data area at 0040:0000h: the fields the system BIOS keeps (the video fields
// belong to the video BIOS), and the keyboard buffer that interrupts 09h and 16h share.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/memory/memory.h"

namespace pc::bda {

constexpr uint16_t kSegment = 0x40;
constexpr uint32_t kBase = 0x400;

constexpr uint16_t kSerialPorts = 0x00;   // four words: COM1-4 base ports, 0 for none
constexpr uint16_t kPrinterPorts = 0x08;  // three words: LPT1-3 base ports, 0 for none
constexpr uint16_t kEquipment = 0x10;
constexpr uint16_t kMemoryKb = 0x13;
constexpr uint16_t kShiftFlags = 0x17;    // see ShiftFlag
constexpr uint16_t kShiftFlags2 = 0x18;   // see ShiftFlag2
constexpr uint16_t kAltKeypad = 0x19;     // the number typed with Alt on the keypad
constexpr uint16_t kBufferHead = 0x1A;
constexpr uint16_t kBufferTail = 0x1C;
constexpr uint16_t kBufferDefault = 0x1E;  // 16 words up to 3Eh
constexpr uint16_t kTicks = 0x6C;          // double word: timer ticks since midnight
constexpr uint16_t kMidnight = 0x70;       // set when the tick count passed midnight
constexpr uint16_t kBreakFlag = 0x71;      // bit 7: Ctrl-Break was pressed
constexpr uint16_t kPrinterTimeouts = 0x78;
constexpr uint16_t kSerialTimeouts = 0x7C;  // four bytes: interrupt 14h's waits, in seconds
constexpr uint16_t kBufferStart = 0x80;
constexpr uint16_t kBufferEnd = 0x82;
constexpr uint16_t kKeyboardFlags3 = 0x96;  // see KeyboardFlag3
constexpr uint16_t kKeyboardLeds = 0x97;
// Outside the data area proper: the print screen status at 0050:0000h.
constexpr uint32_t kPrintScreenStatus = 0x500;

constexpr uint32_t kTicksPerDay = 0x1800B0;

namespace shift {  // at 40:17h
constexpr uint8_t kRightShift = 0x01, kLeftShift = 0x02, kCtrl = 0x04, kAlt = 0x08;
constexpr uint8_t kScrollLock = 0x10, kNumLock = 0x20, kCapsLock = 0x40, kInsert = 0x80;
constexpr uint8_t kShift = kRightShift | kLeftShift;
}  // namespace shift
namespace shift2 {  // at 40:18h: keys held down
constexpr uint8_t kLeftCtrl = 0x01, kLeftAlt = 0x02, kSysReq = 0x04, kPause = 0x08;
constexpr uint8_t kScrollDown = 0x10, kNumDown = 0x20, kCapsDown = 0x40, kInsertDown = 0x80;
}  // namespace shift2
namespace flags3 {  // at 40:96h
constexpr uint8_t kLastE1 = 0x01, kLastE0 = 0x02, kRightCtrl = 0x04, kRightAlt = 0x08;
constexpr uint8_t kEnhancedKeyboard = 0x10;
}  // namespace flags3

inline uint8_t read8(const Memory& memory, uint16_t field) { return memory.read8(kBase + field); }
inline uint16_t read16(const Memory& memory, uint16_t field) { return memory.read16(kBase + field); }
inline void write8(Memory& memory, uint16_t field, uint8_t value) { memory.write8(kBase + field, value); }
inline void write16(Memory& memory, uint16_t field, uint16_t value) { memory.write16(kBase + field, value); }

// The keyboard buffer: a ring of key words between the offsets at 80h and 82h, read at
// the head and written at the tail, as the BIOS keeps it (programs may move it).
class KeyBuffer {
 public:
  explicit KeyBuffer(Memory& memory) : memory_(memory) {}

  bool empty() const { return read16(memory_, kBufferHead) == read16(memory_, kBufferTail); }
  // False when the buffer is full (the key is lost, as on a PC).
  bool push(uint16_t key_word) {
    const uint16_t tail = read16(memory_, kBufferTail);
    const uint16_t next = advance(tail);
    if (next == read16(memory_, kBufferHead)) return false;
    memory_.write16(kBase, tail, key_word);
    write16(memory_, kBufferTail, next);
    return true;
  }
  std::optional<uint16_t> peek() const {
    if (empty()) return std::nullopt;
    return memory_.read16(kBase, read16(memory_, kBufferHead));
  }
  void pop() {
    if (!empty()) write16(memory_, kBufferHead, advance(read16(memory_, kBufferHead)));
  }
  void flush() {
    const uint16_t start = read16(memory_, kBufferStart);
    write16(memory_, kBufferHead, start);
    write16(memory_, kBufferTail, start);
  }

 private:
  uint16_t advance(uint16_t offset) const {
    const uint16_t next = uint16_t(offset + 2);
    return next >= read16(memory_, kBufferEnd) ? read16(memory_, kBufferStart) : next;
  }
  Memory& memory_;
};

}  // namespace pc::bda
