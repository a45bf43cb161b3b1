// The system BIOS: the BIOS data area (all but the video fields), the interrupt
// services other than video (05h, 08h, 09h, 11h, 12h, 15h, 16h, 17h, 1Ah, the restart
// entries 18h/19h and handlers for unexpected IRQs; 02h, 1Bh and 1Ch stay plain IRETs),
// the configuration table, model byte and the wall clock that DOS and interrupt 1Ah
// share. It owns the printer on the first parallel port, when the PC has one.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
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

  // The PC's wall clock: the host's local time plus an offset that setting the date or
  // time moves (the host clock itself is never changed). It runs with machine time.
  struct DateTime {
    int year = 1980, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, hundredths = 0;
  };
  DateTime local_time() const;
  // Each changes only its half of the wall clock. False (and no change) for values out
  // of range: a year outside 1980-2099, a day the month does not have, and so on.
  bool set_date(int year, int month, int day);
  bool set_time(int hour, int minute, int second, int hundredths);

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

  void keyboard_irq();
  void keyboard_service();
  void timer_irq();
  void clock_service();
  void system_service();
  void printer_service();

  std::chrono::system_clock::time_point wall_time() const;
  bool shift_wall_clock(std::tm wanted, std::chrono::system_clock::time_point wall,
                        std::chrono::system_clock::duration fraction);

  Machine& machine_;
  KeyboardInterrupt keyboard_interrupt_;
  std::unique_ptr<ParallelPrinter> printer_;
  FarPtr pause_wait_;  // where a paused program waits for a key
  FarPtr config_table_;
  uint8_t model_ = 0xFC;
  std::chrono::system_clock::time_point power_on_wall_;
  std::chrono::system_clock::duration wall_offset_{};
};

}  // namespace pc
