// The run loop and everything that happens between instructions: traps, NMI, hardware
// interrupts, halts and stop requests.
#include "platform/cpu/cpu.h"

#include "platform/cpu/cpu_access.h"

namespace pc {

Cpu::Cpu(Memory& memory, IoBus& io, CpuHooks* hooks, Fpu8087* fpu)
    : memory_(memory), io_(io), hooks_(hooks), fpu_(fpu) {
  reset();
}

void Cpu::reset() {
  regs_ = Registers{};
  regs_.seg[CS] = 0xFFFF;
  status_ = 0;
  control_ = flag::kFixedOnes;
  halted_ = false;
  nmi_pending_ = false;
  shadow_ = 0;
  update_attention();
}

uint16_t Cpu::flags() const { return status_ | control_; }

void Cpu::set_flags(uint16_t value) {
  load_flags(value);
  update_attention();
}

void Cpu::set_interrupt_line(bool raised) {
  interrupt_line_ = raised;
  update_attention();
}

void Cpu::raise_nmi() {
  nmi_pending_ = true;
  attention_ = true;
}

void Cpu::request_stop() {
  stop_requested_ = true;
  attention_ = true;
}

void Cpu::set_tracer(CpuTracer* tracer) {
  tracer_ = tracer;
  update_attention();
}

void Cpu::interrupt(uint8_t vector) {
  push(flags());
  control_ &= ~(flag::IF | flag::TF);
  push(regs_.seg[CS]);
  push(regs_.ip);
  const uint32_t entry = uint32_t(vector) * 4;
  regs_.ip = memory_.read16(entry);
  regs_.seg[CS] = memory_.read16(entry + 2);
  halted_ = false;
  update_attention();
}

// The run loop tests attention_ alone; whatever can make a boundary special sets it.
void Cpu::update_attention() {
  attention_ = stop_requested_ || nmi_pending_ || halted_ || tracer_ || (control_ & flag::TF) ||
               (interrupt_line_ && (control_ & flag::IF) && hooks_);
}

// After an instruction: NMI, then a hardware interrupt, then the single-step trap of an
// instruction that began with TF set (its handler then starts with the trap's frame, as
// on the 8086). A segment load holds all of them off for one instruction, STI the
// hardware interrupt only.
void Cpu::service_boundary(bool trap) {
  if (!(shadow_ & kShadowAll)) {
    if (nmi_pending_) {
      nmi_pending_ = false;
      interrupt(2);
    } else if (interrupt_line_ && (control_ & flag::IF) && hooks_ && !(shadow_ & kShadowInterrupts)) {
      interrupt(hooks_->acknowledge_interrupt());
    }
    if (trap) interrupt(1);
  }
  shadow_ = 0;
  update_attention();
}

// shadow_ only ever speaks for the boundary right after the instruction that set it;
// one left behind by an instruction the fast loop ran has no meaning any more.
void Cpu::step() {
  bool trap = false;
  shadow_ = 0;
  if (!halted_) {
    if (tracer_) tracer_->before_instruction(*this);
    trap = control_ & flag::TF;
    execute(executed_ + 1);
  }
  service_boundary(trap);
}

Cpu::StopReason Cpu::run(uint64_t budget) {
  const uint64_t end = executed_ + budget;
  while (executed_ < end) {
    if (attention_) [[unlikely]] {
      if (stop_requested_) {
        stop_requested_ = false;
        update_attention();
        return StopReason::kStopRequested;
      }
      step();
      if (halted_) return StopReason::kHalted;
      continue;
    }
    execute(end);
  }
  return halted_ ? StopReason::kHalted : StopReason::kBudget;
}

}  // namespace pc
