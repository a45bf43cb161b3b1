// DOS: the services of interrupts 20h-2Fh, the program segment prefix, memory blocks,
// files on drive C and the loading and running of .COM programs.
//
// The services are C++ reached through trap stubs in ROM; where DOS itself would call
// other interrupts (the keyboard through 16h, the screen through 29h and 10h, the clock
// through 1Ah, the program's own 23h on Ctrl-C) they are called as emulated code, so
// that programs which hook those vectors see the calls as on a real PC. A service that
// must wait for a key returns without a result and runs again after a halt.
//
// The implementation is spread over files with one job each: dos.cpp (wiring, the
// function table, shared helpers), dos_console.cpp, dos_files.cpp, dos_disk.cpp,
// dos_process.cpp and dos_clock.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_errors.h"
#include "platform/dos/drive_c.h"
#include "platform/dos/file_search.h"
#include "platform/dos/file_table.h"
#include "platform/dos/line_editor.h"
#include "platform/dos/mcb_chain.h"
#include "platform/machine/machine.h"

namespace pc {

class Dos {
 public:
  // Low memory: DOS's own data (InDOS flag, list of lists, buffers, its stack) from
  // 0060:0000h, then the chain of memory blocks from the first MCB to the top of
  // conventional memory.
  static constexpr uint16_t kDataSegment = 0x0060;
  static constexpr uint16_t kFirstMcb = 0x0100;

  explicit Dos(Machine& machine);
  ~Dos();
  Dos(const Dos&) = delete;
  Dos& operator=(const Dos&) = delete;

  // Loads a .COM or .EXE program from the host as DOS loads one and makes the processor ready
  // to run it. Returns an empty string on success, else a message for the user.
  std::string load_program(const std::filesystem::path& host_file, const std::vector<std::string>& args);

  // Writes bytes to the running program's standard output (handle 1), as function 40h.
  void write_stdout(std::string_view bytes);

  // The current program's PSP segment (function 62h).
  uint16_t current_psp() const { return psp_; }

 private:
  enum class Termination : uint8_t { kNormal = 0, kCtrlC = 1, kCriticalError = 2, kResident = 3 };
  // The run ended inside a call into emulated code: the service returns at once.
  struct RunEnded {};
  struct CallResult {
    Registers regs;
    uint16_t flags;
  };
  // What a parent left behind when it started a child with function 4Bh.
  struct Parent {
    uint16_t psp;
    Registers regs;  // at its call of function 4Bh, SS:SP at the interrupt's frame
    FarPtr dta;
  };
  // Line input in progress (function 0Ah or a read from CON), resumed after each wait.
  struct LineInput {
    std::array<uint16_t, 4> request;  // AX, BX, DS, DX of the call it serves
    dos::LineEditor editor;
  };

  // Console output passes through this buffer in DOS's data segment on its way to
  // interrupt 29h.
  static constexpr uint16_t kScratch = 0x0100;
  static constexpr uint16_t kScratchSize = 0x0100;
  // The media descriptor byte function 1Bh points at: F8h, a fixed disk.
  static constexpr uint16_t kMediaByte = 0x0050;

  Registers& regs() { return machine_.cpu().regs(); }
  Memory& memory() { return machine_.memory(); }

  // ---- dos.cpp: wiring and shared helpers ----------------------------------------
  void install_services();
  void init_data_area();
  void int21();
  void dispatch(uint8_t function);
  // Runs a service, leaving it at once if the run ends inside a call it makes.
  void guarded(void (Dos::*service)());
  void succeed();
  void fail(dos::Error error);
  void finish(dos::Error error) { error == dos::Error::kNone ? succeed() : fail(error); }
  // Calls the handler of `vector` as emulated code on DOS's stack with `in` (SS, SP, CS
  // and IP aside) and returns what it left; the caller's registers are kept.
  CallResult call_interrupt(uint8_t vector, const Registers& in);
  CallResult call_emulated(FarPtr target, const Registers& in);
  std::string read_path(uint16_t segment, uint16_t offset);

  // ---- dos_console.cpp ------------------------------------------------------------
  void console_input(bool echo, bool check_break);  // 01h, 07h, 08h
  void console_output();                            // 02h
  void printer_output();                            // 05h
  void direct_console();                            // 06h
  void print_string();                              // 09h
  void buffered_input();                            // 0Ah
  void input_status();                              // 0Bh
  void flush_and_input();                           // 0Ch
  void break_flag();                                // 33h
  void switch_character();                          // 37h
  void country_info();                              // 38h
  // A key from the keyboard through interrupt 16h; an extended key comes as 00h and
  // then its scan code. Nothing if no key is waiting.
  std::optional<uint8_t> keyboard_char();
  bool keyboard_ready();
  // A character of standard input (handle 0): the keyboard, a file or a device.
  std::optional<uint8_t> stdin_char();
  bool stdin_ready();
  // Lets DOS idle (interrupt 28h) and the front end feed keys, then waits for one.
  void wait_for_input();
  // Ctrl-C waiting in the keyboard buffer is taken and acted on; true if so.
  bool check_for_break();
  // Echoes ^C and calls the program's interrupt 23h; it either ends the program or the
  // interrupted function starts again.
  void raise_break();
  void after_break();
  // Line input into `editor`; true once Enter has ended it, false to wait.
  bool edit_line(LineInput& input, bool echo_line_feed);
  LineInput& line_input(uint16_t capacity);
  void stdout_write(std::span<const uint8_t> bytes);
  void device_write(dos::OpenFile& file, std::span<const uint8_t> bytes);
  // PRN: each byte to the first printer through interrupt 17h, as the printer driver does.
  void printer_write(std::span<const uint8_t> bytes);
  // A read from a character device: fills `out` and says how many bytes, or nothing
  // if it must wait for keys.
  std::optional<size_t> device_read(dos::OpenFile& file, std::span<uint8_t> out);
  void screen_write(std::span<const uint8_t> bytes, bool cooked);
  // The column of the cursor on the active page, from the BIOS data area.
  unsigned cursor_column();

  // ---- dos_files.cpp --------------------------------------------------------------
  void create_file(bool exclusive);  // 3Ch, 5Bh
  void open_file();                  // 3Dh
  void close_file();                 // 3Eh
  void read_file();                  // 3Fh
  void write_file();                 // 40h
  void delete_file();                // 41h
  void seek_file();                  // 42h
  void ioctl();                      // 44h
  void duplicate_handle();           // 45h
  void force_duplicate_handle();     // 46h
  void rename_file();                // 56h
  void file_time();                  // 57h
  void temporary_file();             // 5Ah
  void lock_region();                // 5Ch
  void set_handle_count();           // 67h
  void commit_file();                // 68h
  void extended_open();              // 6Ch
  uint32_t handle_table(uint16_t psp) const;
  uint16_t handle_count(uint16_t psp) const;
  // The file table slot behind a handle of the current program, if it is open.
  std::optional<uint8_t> slot_of(uint16_t handle);
  // The current program's lowest handle that names no open file.
  std::optional<uint16_t> free_handle();
  void set_handle(uint16_t handle, uint8_t slot);
  void close_handles_of(uint16_t psp);
  dos::Error open_located(const dos::DriveC::Location& where, uint8_t mode, uint8_t& slot);

  // ---- dos_disk.cpp ---------------------------------------------------------------
  void select_disk();          // 0Eh
  void allocation_info(uint8_t drive);  // 1Bh, 1Ch
  void set_dta();              // 1Ah
  void get_dta();              // 2Fh
  void disk_free();            // 36h
  void make_directory();       // 39h
  void remove_directory();     // 3Ah
  void change_directory();     // 3Bh
  void file_attributes();      // 43h
  void current_directory();    // 47h
  void find_first();           // 4Eh
  void find_next();            // 4Fh
  void true_name();            // 60h
  void parse_filename();       // 29h

  // ---- dos_process.cpp ------------------------------------------------------------
  void terminate_program();  // 00h, int 20h
  void keep_process();       // 31h
  void exec();               // 4Bh
  void exit_program();       // 4Ch
  void return_code();        // 4Dh
  void allocate_memory();    // 48h
  void free_memory();        // 49h
  void resize_memory();      // 4Ah
  void allocation_strategy();  // 58h
  void cpm_call();           // the far call at PSP:0005h
  void divide_overflow();    // int 00h
  void default_break();      // int 23h
  void terminate_and_stay_resident();  // int 27h
  // Ends the current program: its vectors, files and memory go back, and control
  // returns to its parent (or, at the top, the run ends with its exit code).
  void terminate(uint8_t code, Termination type, uint16_t keep_paragraphs = 0);
  // Loads a .COM or .EXE file into a new process below the current one; on success the
  // registers in `start` are those the program starts with.
  dos::Error create_process(std::span<const uint8_t> file, const std::string& dos_path,
                            const std::vector<uint8_t>& environment, std::span<const uint8_t> tail,
                            std::span<const uint8_t> fcb1, std::span<const uint8_t> fcb2, uint16_t parent,
                            Registers& start);
  std::vector<uint8_t> environment_of(uint16_t segment) const;
  void build_psp(uint16_t segment, uint16_t memory_top, uint16_t parent, uint16_t environment);

  // ---- dos_clock.cpp --------------------------------------------------------------
  void get_date();  // 2Ah
  void set_date();  // 2Bh
  void get_time();  // 2Ch
  void set_time();  // 2Dh

  Machine& machine_;
  dos::DriveC drive_;
  dos::McbChain memory_blocks_;
  dos::FileTable files_;
  dos::FileSearches searches_;

  uint16_t psp_ = 0;
  FarPtr dta_{};
  dos::Error last_error_ = dos::Error::kNone;
  uint16_t return_code_ = 0;  // termination type in the high byte, exit code in the low
  bool break_checking_ = false;
  bool verify_ = false;
  std::vector<Parent> parents_;

  // Console.
  std::optional<uint8_t> pending_scan_;
  std::optional<LineInput> line_input_;
  std::string con_line_;  // the rest of a line read from CON, for the next reads
  std::vector<uint16_t> break_stack_;  // SP at each interrupt 23h call still open
  std::string raw_input_;              // keys of a raw read from CON so far
  // The call that the keyboard flush of function 0Ch and a raw read belong to: while
  // they wait, the same call comes again.
  using Request = std::array<uint16_t, 4>;
  Request request() { return {regs().w[AX], regs().w[BX], regs().seg[DS], regs().w[DX]}; }
  std::optional<Request> flushed_for_;
  std::optional<Request> raw_input_for_;
  bool waiting_ = false;  // the function now running waits for input
  int call_depth_ = 0;    // calls into emulated code under way

  // ROM entry points.
  FarPtr int21_entry_{};
  FarPtr iret_{};
  FarPtr break_call_{};
  FarPtr screen_writer_{};
  FarPtr interrupt_callers_[256]{};
  FarPtr top_level_exit_{};
  FarPtr cpm_entry_{};
  FarPtr case_map_{};
};

}  // namespace pc
