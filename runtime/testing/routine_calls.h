// A test program of calls into the library, each with its registers set, that records
// what every call returns (AX, DX and the flags) in a table in the code segment, for
// tests of routines that answer in registers.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

#include "runtime/testing/frame_material.h"
#include "runtime/testing/image_run.h"

namespace torvik::runtime {

struct Returned {
  std::uint16_t ax, dx, flags;
  bool carry() const { return flags & 0x0001; }
  bool zero() const { return flags & 0x0040; }
  bool less() const { return bool(flags & 0x0080) != bool(flags & 0x0800); }  // signed: SF != OF
};

class RoutineCalls {
 public:
  // Room for `capacity` calls.
  explicit RoutineCalls(std::size_t capacity)
      : capacity_(capacity), code_(frame_material::main_entry(capacity * kRecordBytes)) {}

  // The instructions written so far: what comes before the next call.
  MachineCode& code() { return code_; }

  // Sets the registers, calls the routine, runs `after` (instructions that keep the
  // flags) and records AX, DX and the flags.
  RoutineCalls& call(std::uint16_t routine, std::initializer_list<std::pair<Word, std::uint16_t>> registers = {},
                     std::initializer_list<std::uint8_t> after = {}) {
    if (count_ == capacity_) throw std::logic_error("RoutineCalls: more calls than room for them");
    for (const auto& [reg, value] : registers) code_.mov(reg, value);
    code_.call(routine).raw(after);
    const std::uint16_t record = std::uint16_t(frame_material::main_entry() + count_++ * kRecordBytes);
    code_.raw({0x2E, 0xA3}).word(record);                  // mov [cs:record], ax
    code_.raw({0x2E, 0x89, 0x16}).word(record + 2);        // mov [cs:record + 2], dx
    code_.raw({0x9C, 0x58, 0x2E, 0xA3}).word(record + 4);  // pushf; pop ax; mov [cs:record + 4], ax
    return *this;
  }

  // Runs the program to its end: the records in the order of the calls; `inspect` sees
  // the finished run.
  std::vector<Returned> run(ImageRunOptions options = {}, ProgramLayout layout = {},
                            const std::function<void(ImageRun&)>& inspect = {}) {
    code_.ret();
    const std::vector<std::uint8_t> table(capacity_ * kRecordBytes, 0);
    ImageRun image_run(CodeImage(frame_material::material_of(code_, table), layout), std::move(options));
    std::vector<Returned> records;
    if (!image_run.exited()) return records;
    for (std::size_t i = 0; i < count_; ++i) {
      const auto at = std::uint16_t(frame_material::main_entry() + i * kRecordBytes);
      records.push_back({image_run.code_word(at), image_run.code_word(at + 2), image_run.code_word(at + 4)});
    }
    if (inspect) inspect(image_run);
    return records;
  }

 private:
  static constexpr std::size_t kRecordBytes = 6;
  std::size_t capacity_, count_ = 0;
  MachineCode code_;
};

}  // namespace torvik::runtime
