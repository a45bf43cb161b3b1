#include "platform/devices/uart.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/devices/pic.h"

namespace pc {
namespace {

// The host end of the tests: what the PC sent, what it is to receive, whether a peer is there.
class FakeLink final : public SerialLink {
 public:
  std::string sent, to_receive;
  bool peer = true;

  size_t receive(uint8_t* bytes, size_t room) override {
    const size_t n = std::min(room, to_receive.size());
    std::copy(to_receive.begin(), to_receive.begin() + long(n), bytes);
    to_receive.erase(0, n);
    return n;
  }
  void send(uint8_t byte) override { sent.push_back(char(byte)); }
  bool connected() const override { return peer; }
  std::string where() const override { return "the test"; }
};

constexpr uint16_t kBase = 0x3F8;
// At 9600 baud (divisor 12) a character of 10 bits lasts 1242 timer ticks.
constexpr uint64_t kCharacter9600 = 20 * 8 * 12 * Machine::kPitHz / 1843200;

// A virtual-time PC spinning on "cli; jmp $", so that machine time moves only as the test
// runs instructions, with COM1's UART on a FakeLink and IRQ 4 unmasked.
class UartTest : public ::testing::Test {
 protected:
  UartTest() : machine_(config()), io_(machine_.io()) {
    const uint8_t spin[] = {0xFA, 0xEB, 0xFE};
    machine_.memory().load(0x10000, spin, sizeof spin);
    machine_.cpu().regs()[CS] = 0x1000;
    machine_.cpu().regs().ip = 0;
    auto link = std::make_unique<FakeLink>();
    link_ = link.get();
    uart_ = std::make_unique<Uart>(machine_, kBase, 4, std::move(link), [this] {
      if (uart_ && uart_->interrupt_output() != raised_) {
        raised_ = !raised_;
        raised_ ? machine_.pic().raise_irq(4) : machine_.pic().lower_irq(4);
      }
    });
    io_.out8(0x21, uint8_t(io_.in8(0x21) & ~0x10));
  }
  static MachineConfig config() {
    MachineConfig config;
    config.virtual_time = true;
    return config;
  }
  // Lets `ticks` of machine time pass and the UART catch up.
  void pass(uint64_t ticks) {
    const uint64_t target = machine_.now() + ticks;
    machine_.cpu().run((ticks * Machine::kVirtualInstructionsPerSecond + Machine::kPitHz - 1) / Machine::kPitHz);
    ASSERT_GE(machine_.now(), target);
    uart_->advance(machine_.now());
  }
  uint8_t in(unsigned reg) { return io_.in8(uint16_t(kBase + reg)); }
  void out(unsigned reg, uint8_t value) { io_.out8(uint16_t(kBase + reg), value); }
  bool irq4_requested() {
    io_.out8(0x20, 0x0A);  // read the request register
    return io_.in8(0x20) & 0x10;
  }

  Machine machine_;
  IoBus& io_;
  FakeLink* link_ = nullptr;
  std::unique_ptr<Uart> uart_;
  bool raised_ = false;
};

TEST_F(UartTest, DivisorLatchSharesTheDataAndInterruptEnableRegisters) {
  out(3, 0x80);
  out(0, 0x80);
  out(1, 0x01);  // divisor 180h: 300 baud
  EXPECT_EQ(in(0), 0x80);
  EXPECT_EQ(in(1), 0x01);
  out(3, 0x1B);  // 8 data bits, even parity, 1 stop bit
  EXPECT_EQ(in(3), 0x1B);
  EXPECT_EQ(in(1), 0x00);  // the interrupt enable register again
  out(1, 0xFF);
  EXPECT_EQ(in(1), 0x0F);
  out(7, 0x5A);
  EXPECT_EQ(in(7), 0x5A);
  out(4, 0xFF);
  EXPECT_EQ(in(4), 0x1F);
  // With the latch off, register 0 is the transmitter: a character of 11 bits at 300 baud.
  out(1, 0);
  out(4, 0);
  out(0, 'x');
  pass(22 * 8 * 0x180 * Machine::kPitHz / 1843200 - 20);
  EXPECT_EQ(link_->sent, "");
  pass(40);
  EXPECT_EQ(link_->sent, "x");
}

TEST_F(UartTest, TransmitterTakesACharacterTimeForEachByte) {
  EXPECT_EQ(in(5) & (Uart::kTransmitEmpty | Uart::kShiftEmpty), Uart::kTransmitEmpty | Uart::kShiftEmpty);
  out(0, 'a');
  // The byte moved to the shift register at once: the holding register is free again.
  EXPECT_EQ(in(5) & (Uart::kTransmitEmpty | Uart::kShiftEmpty), Uart::kTransmitEmpty);
  out(0, 'b');
  EXPECT_EQ(in(5) & Uart::kTransmitEmpty, 0);
  pass(kCharacter9600 + 10);
  EXPECT_EQ(link_->sent, "a");
  EXPECT_EQ(in(5) & (Uart::kTransmitEmpty | Uart::kShiftEmpty), Uart::kTransmitEmpty);
  pass(kCharacter9600 + 10);
  EXPECT_EQ(link_->sent, "ab");
  EXPECT_EQ(in(5) & Uart::kShiftEmpty, Uart::kShiftEmpty);
}

TEST_F(UartTest, ReceiverTakesHostBytesOneCharacterTimeApartAndNeverOverruns) {
  link_->to_receive = "OK";
  uart_->poll_host();
  EXPECT_EQ(in(5) & Uart::kDataReady, Uart::kDataReady);
  EXPECT_EQ(in(0), 'O');
  pass(kCharacter9600 / 2);
  EXPECT_EQ(in(5) & Uart::kDataReady, 0);
  pass(kCharacter9600 / 2 + 10);
  EXPECT_EQ(in(5) & Uart::kDataReady, Uart::kDataReady);
  EXPECT_EQ(in(0), 'K');
  EXPECT_EQ(uart_->next_event(), UINT64_MAX);
  // Not read for a while: what follows waits on the host side.
  link_->to_receive = "XY";
  uart_->poll_host();
  pass(5 * kCharacter9600);
  EXPECT_EQ(in(5) & (Uart::kDataReady | Uart::kOverrun), Uart::kDataReady);
  EXPECT_EQ(in(0), 'X');
  pass(kCharacter9600 + 10);
  EXPECT_EQ(in(0), 'Y');
}

TEST_F(UartTest, InterruptIdentificationFollowsPriorityAndOut2GatesTheRequest) {
  EXPECT_EQ(in(2), 0x01);
  out(1, 0x0F);  // every cause: the empty transmitter asks at once
  EXPECT_EQ(in(2), 0x02);
  EXPECT_EQ(in(2), 0x01);  // reading the identification ended it
  EXPECT_FALSE(irq4_requested());
  out(4, Uart::kOut2);
  link_->to_receive = "z";
  uart_->poll_host();
  EXPECT_TRUE(irq4_requested());
  EXPECT_EQ(in(2), 0x04);
  EXPECT_EQ(in(0), 'z');
  EXPECT_EQ(in(2), 0x01);
  // A peer that goes away is a modem status change.
  link_->peer = false;
  uart_->poll_host();
  EXPECT_EQ(in(2), 0x00);
  EXPECT_EQ(in(6), Uart::kDeltaCts | Uart::kDeltaDsr | Uart::kDeltaCarrier);
  EXPECT_EQ(in(2), 0x01);
  link_->peer = true;
  uart_->poll_host();
  EXPECT_EQ(in(6), Uart::kDeltaCts | Uart::kDeltaDsr | Uart::kDeltaCarrier | Uart::kCts | Uart::kDsr | Uart::kCarrier);
  EXPECT_EQ(in(6), Uart::kCts | Uart::kDsr | Uart::kCarrier);
  // Without OUT2 the request does not reach the controller.
  out(4, 0);
  out(1, 0x01);
  link_->to_receive = "y";
  pass(kCharacter9600 + 10);
  uart_->poll_host();
  EXPECT_EQ(in(2), 0x04);
  EXPECT_FALSE(raised_);
}

TEST_F(UartTest, LoopbackReturnsTheOutputsAndOverrunsAsTheChipDoes) {
  out(4, Uart::kLoopback | Uart::kDtr | Uart::kOut1);
  EXPECT_EQ(in(6) & 0xF0, Uart::kDsr | Uart::kRing);
  out(4, Uart::kLoopback | Uart::kRts | Uart::kOut2);
  EXPECT_EQ(in(6),
            Uart::kDeltaCts | Uart::kDeltaDsr | Uart::kRingEnded | Uart::kDeltaCarrier | Uart::kCts | Uart::kCarrier);
  out(1, 0x05);  // received data and line status
  out(0, '1');
  out(0, '2');
  pass(kCharacter9600 + 10);
  EXPECT_EQ(in(2), 0x04);
  pass(kCharacter9600 + 10);
  EXPECT_EQ(in(2), 0x06);  // the second byte overran the first
  EXPECT_EQ(in(5) & (Uart::kOverrun | Uart::kDataReady), Uart::kOverrun | Uart::kDataReady);
  EXPECT_EQ(in(5) & Uart::kOverrun, 0);
  EXPECT_EQ(in(0), '2');
  EXPECT_EQ(link_->sent, "");  // nothing left the chip
}

}  // namespace
}  // namespace pc
