/*
 * Emulates a 16450 serial port between the guest's port accesses and a SerialLink. A byte written
 * goes from the holding register to the shift register and, one character time later, to the link
 * or, in loopback, back to the receiver. poll_host() queues what the host sent, and
 * take_host_byte() lets it into the receive register at line speed. Status and cause bits, set and
 * cleared along the way, decide the interrupt output.
 */
#include "platform/devices/uart.h"

#include <algorithm>

namespace pc {

namespace {

constexpr uint64_t kUartClockHz = 1843200;
constexpr uint8_t kDivisorLatch = 0x80;  // line control: registers 0 and 1 are the divisor
constexpr uint8_t kLineErrors = Uart::kOverrun | Uart::kParityError | Uart::kFramingError | Uart::kBreak;
constexpr uint8_t kModemDeltas = Uart::kDeltaCts | Uart::kDeltaDsr | Uart::kRingEnded | Uart::kDeltaCarrier;
// Interrupt enable bits (base + 1).
constexpr uint8_t kReceivedEnable = 0x01, kTransmitEnable = 0x02, kLineEnable = 0x04, kModemEnable = 0x08;
// What the host may have sent that waits here for the receive register.
constexpr size_t kHostBuffer = 4096;

}  // namespace

Uart::Uart(Machine& machine, uint16_t base, int irq, std::unique_ptr<SerialLink> link,
           std::function<void()> interrupt_changed)
    : machine_(machine),
      base_(base),
      irq_(irq),
      link_(std::move(link)),
      interrupt_changed_(std::move(interrupt_changed)) {
  machine.io().attach(base, uint16_t(base + 7), this);
  machine.add_timed_device(this);
  update_modem_lines();
  // A link may start out connected, as a file does: the levels stay but the change bits go, so
  // setup itself is no modem interrupt cause.
  modem_status_ &= uint8_t(~kModemDeltas);
}

uint64_t Uart::character_ticks() const {
  // Half bits: a start bit, 5-8 data bits, the parity bit, and 1, 1.5 (five data bits)
  // or 2 stop bits.
  const unsigned data = 5 + (line_control_ & 3);
  unsigned halves = 2 * (1 + data) + (line_control_ & 0x08 ? 2 : 0);
  halves += line_control_ & 0x04 ? (data == 5 ? 3 : 4) : 2;
  const uint64_t divisor = divisor_ ? divisor_ : 0x10000;
  // A bit lasts 16 UART clocks per divisor step, hence 8 for a half bit. With 8 data bits, no
  // parity, one stop bit and divisor 12, halves is 2 * 9 + 2 = 20, which is 1920 clocks or, at
  // 1193182 ticks a second, 1242 ticks.
  return std::max<uint64_t>(1, halves * 8 * divisor * Machine::kPitHz / kUartClockHz);
}

bool Uart::pending_cause() const {
  return ((interrupt_enable_ & kLineEnable) && (line_status_ & kLineErrors)) ||
         ((interrupt_enable_ & kReceivedEnable) && (line_status_ & kDataReady)) ||
         ((interrupt_enable_ & kTransmitEnable) && transmit_empty_cause_) ||
         ((interrupt_enable_ & kModemEnable) && (modem_status_ & kModemDeltas));
}

// OUT2 gates only the interrupt line: with it off, a polling program still reads the pending cause
// through identification().
bool Uart::interrupt_output() const { return (modem_control_ & kOut2) && pending_cause(); }

// The order is the priority: with a received byte and an empty transmitter both pending and
// enabled, 0x04 is reported until the byte is read, then 0x02.
uint8_t Uart::identification() const {
  if ((interrupt_enable_ & kLineEnable) && (line_status_ & kLineErrors)) return 0x06;
  if ((interrupt_enable_ & kReceivedEnable) && (line_status_ & kDataReady)) return 0x04;
  if ((interrupt_enable_ & kTransmitEnable) && transmit_empty_cause_) return 0x02;
  if ((interrupt_enable_ & kModemEnable) && (modem_status_ & kModemDeltas)) return 0x00;
  return 0x01;
}

// ---- Transmitter and receiver ------------------------------------------------------------

void Uart::start_transmitter(uint64_t now) {
  shifting_ = holding_;
  line_status_ |= kTransmitEmpty;
  transmit_empty_cause_ = true;
  shift_done_ = now + character_ticks();
}

void Uart::deliver(uint8_t byte) {
  if (!(modem_control_ & kLoopback)) {
    link_->send(byte);
    return;
  }
  if (line_status_ & kDataReady) line_status_ |= kOverrun;
  received_ = byte;
  line_status_ |= kDataReady;
}

// Host bytes cause no overrun: they wait in from_host_ until the last one has been read and
// receive_free_ has passed, which holds them to the line's speed.
void Uart::take_host_byte(uint64_t now) {
  if ((modem_control_ & kLoopback) || (line_status_ & kDataReady) || from_host_.empty() || now < receive_free_) return;
  received_ = from_host_.front();
  from_host_.pop_front();
  line_status_ |= kDataReady;
  receive_free_ = now + character_ticks();
}

void Uart::advance(uint64_t now) {
  if (shift_done_ <= now) {
    // The next character is timed from the end of the last, not from now, so late calls do not add
    // up: due at 1000 and called at 1010, a 1242-tick character still ends at 2242.
    const uint64_t done = shift_done_;
    deliver(shifting_);
    shift_done_ = UINT64_MAX;
    if (!(line_status_ & kTransmitEmpty))
      start_transmitter(done);
    else
      line_status_ |= kShiftEmpty;
  }
  take_host_byte(now);
  changed();
}

uint64_t Uart::next_event() const {
  uint64_t next = shift_done_;
  // A full receive register is no timed event, since the read that empties it tries for the next
  // byte itself.
  if (!(modem_control_ & kLoopback) && !(line_status_ & kDataReady) && !from_host_.empty())
    next = std::min(next, receive_free_);
  return next;
}

bool Uart::poll_host() {
  size_t n = 0;
  if (from_host_.size() < kHostBuffer) {
    uint8_t bytes[kHostBuffer];
    n = link_->receive(bytes, kHostBuffer - from_host_.size());
    from_host_.insert(from_host_.end(), bytes, bytes + n);
  } else {
    // Even with no room the link must be called: it takes in a new peer and writes out unsent
    // bytes there.
    link_->receive(nullptr, 0);
  }
  const uint8_t lines = modem_status_;
  update_modem_lines();
  take_host_byte(machine_.now());
  changed();
  return n > 0 || lines != modem_status_;
}

// ---- Modem lines ---------------------------------------------------------------------------

void Uart::set_modem_lines(uint8_t lines) {
  const uint8_t before = modem_status_;
  uint8_t deltas = 0;
  if ((before ^ lines) & kCts) deltas |= kDeltaCts;
  if ((before ^ lines) & kDsr) deltas |= kDeltaDsr;
  if ((before & kRing) && !(lines & kRing)) deltas |= kRingEnded;
  if ((before ^ lines) & kCarrier) deltas |= kDeltaCarrier;
  // Levels are replaced but change bits pile up until register 6 is read: CTS going on and off
  // between two reads leaves kCts clear and kDeltaCts set.
  modem_status_ = uint8_t(lines | ((before | deltas) & kModemDeltas));
}

void Uart::update_modem_lines() {
  if (modem_control_ & kLoopback) {
    // The outputs come back as the inputs: RTS as CTS, DTR as DSR, OUT1 as RI, OUT2 as DCD.
    set_modem_lines(uint8_t((modem_control_ & kRts ? kCts : 0) | (modem_control_ & kDtr ? kDsr : 0) |
                            (modem_control_ & kOut1 ? kRing : 0) | (modem_control_ & kOut2 ? kCarrier : 0)));
  } else {
    set_modem_lines(link_->connected() ? uint8_t(kCts | kDsr | kCarrier) : uint8_t(0));
  }
}

// ---- Ports ----------------------------------------------------------------------------------

uint8_t Uart::in(uint16_t port) {
  const bool latch = line_control_ & kDivisorLatch;
  uint8_t value = 0xFF;
  switch (port - base_) {
    case 0:
      if (latch) return uint8_t(divisor_);
      value = received_;
      line_status_ &= uint8_t(~kDataReady);
      changed();  // the interrupt line drops, so a byte already due raises it again: an edge
      take_host_byte(machine_.now());
      break;
    case 1:
      return latch ? uint8_t(divisor_ >> 8) : interrupt_enable_;
    case 2:
      value = identification();
      // Only a read that reports this cause clears it; one that reports a higher cause leaves it
      // pending.
      if (value == 0x02) transmit_empty_cause_ = false;
      break;
    case 3:
      return line_control_;
    case 4:
      return modem_control_;
    case 5:
      value = line_status_;
      line_status_ &= uint8_t(~kLineErrors);
      break;
    case 6:
      value = modem_status_;
      modem_status_ &= uint8_t(~kModemDeltas);
      break;
    default:
      return scratch_;
  }
  changed();
  return value;
}

void Uart::out(uint16_t port, uint8_t value) {
  const bool latch = line_control_ & kDivisorLatch;
  switch (port - base_) {
    case 0:
      if (latch) {
        divisor_ = uint16_t((divisor_ & 0xFF00) | value);
        return;
      }
      holding_ = value;
      // An idle shifter takes the byte at once and start_transmitter() sets kTransmitEmpty again;
      // otherwise it stays clear until advance() ends the character under way.
      line_status_ &= uint8_t(~(kTransmitEmpty | kShiftEmpty));
      transmit_empty_cause_ = false;
      if (shift_done_ == UINT64_MAX) start_transmitter(machine_.now());
      break;
    case 1:
      if (latch) {
        divisor_ = uint16_t((divisor_ & 0x00FF) | value << 8);
        return;
      }
      // Enabling the transmitter interrupt while the holding register is empty raises it.
      if ((value & kTransmitEnable) && !(interrupt_enable_ & kTransmitEnable) && (line_status_ & kTransmitEmpty))
        transmit_empty_cause_ = true;
      interrupt_enable_ = value & 0x0F;
      break;
    case 2:
      return;  // a 16450 has no FIFO control register
    case 3:
      line_control_ = value;
      return;
    case 4:
      modem_control_ = value & 0x1F;
      update_modem_lines();
      // Leaving loopback can let in a host byte that was held back.
      take_host_byte(machine_.now());
      break;
    case 5:
    case 6:
      return;  // the status registers are read-only
    default:
      scratch_ = value;
      return;
  }
  changed();
}

}  // namespace pc
