// The system BIOS: the BIOS data area (all but the video fields), the interrupt
// services other than video (05h, 08h, 09h, 11h, 12h, 14h, 15h, 16h, 17h, 1Ah, the restart
// entries 18h/19h and handlers for unexpected IRQs; 02h, 1Bh and 1Ch stay plain IRETs),
// the configuration table and model byte. It owns the printer on the first parallel
// port, when the PC has one.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/bios/keyboard_interrupt.h"
#include "platform/machine/machine.h"

namespace pc {

class ParallelPrinter;

class Bios {
 public:
  explicit Bios(Machine& machine);
  ~Bios();
  Bios(const Bios&) = delete;
  Bios& operator=(const Bios&) = delete;

  // The model byte at F000:FFFEh and in the interrupt 15h C0h table: an XT (FBh) for
  // MDA, Hercules, CGA and EGA machines, a PS/2 model 30 (FAh) for MCGA and a PS/2
  // model 50 (FCh, submodel 04h) for VGA.
  uint8_t model() const { return model_; }

  // The printer on LPT1 (interrupt 17h, printer 0), when the PC has one.
  ParallelPrinter* printer() { return printer_.get(); }

 private:
  void init_data_area();
  void init_rom_identity();
  void install_unexpected_irq_handlers();
  void install_keyboard_services();
  void install_clock_services();
  void install_system_services();
  void install_serial_services();

  void keyboard_irq();
  void keyboard_service();
  void timer_irq();
  void clock_service();
  void system_service();
  void joystick_service();
  void printer_service();
  void serial_service();
  bool serial_wait_over();

  Machine& machine_;
  KeyboardInterrupt keyboard_interrupt_;
  std::unique_ptr<ParallelPrinter> printer_;
  FarPtr pause_wait_;  // where a paused program waits for a key
  FarPtr config_table_;
  // The interrupt 14h call that waits for its port, known by its stack.
  struct SerialWait {
    bool active = false;
    uint16_t ss = 0, sp = 0;
    uint64_t deadline = 0;
  } serial_wait_;
  uint8_t model_ = 0xFC;
};

}  // namespace pc
