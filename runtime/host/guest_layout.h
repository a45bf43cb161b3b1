// Lays out variables of a data segment in emulated memory at compile time, in the order
// they are declared, as a NASM `struc` lays out RuntimeState: each variable takes the next
// free bytes, so two cannot overlap and one added anywhere moves those after it. A layout
// is a struct whose first member is the GuestLayout and whose other members take their
// offsets from it in their default initializers (which run in declaration order):
//
//   struct Variables {
//     runtime::GuestLayout layout{start};
//     runtime::ByteField flags = layout.byte();
//     std::uint16_t name = layout.bytes(82);
//   };
//   inline constexpr Variables kVariables{};
//
// A layout that runs past its end (the segment's, or the area's it is given) is not a
// constant expression, so it does not compile.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "runtime/host/runtime_state.h"

namespace torvik::runtime {

class GuestLayout {
 public:
  static constexpr std::uint32_t kSegmentSize = 0x10000;
  static constexpr std::uint32_t kParagraph = 16;

  // The bytes from `start` to the segment's end.
  constexpr explicit GuestLayout(std::uint16_t start) : next_(start), end_(kSegmentSize) {}
  // An area of `size` bytes from `start`.
  constexpr GuestLayout(std::uint16_t start, std::uint16_t size) : next_(start), end_(std::uint32_t(start) + size) {
    if (end_ > kSegmentSize) throw std::length_error("the area runs past the segment");
  }

  constexpr ByteField byte() { return ByteField{take(1)}; }
  constexpr WordField word() { return WordField{take(2)}; }
  // The first of `size` bytes.
  constexpr std::uint16_t bytes(std::uint16_t size) { return take(size); }
  // The bytes up to the next paragraph boundary are left unused.
  constexpr GuestLayout& align_to_paragraph() {
    next_ = (next_ + kParagraph - 1) / kParagraph * kParagraph;
    return *this;
  }
  // All that is left, for a variable that grows to the end: nothing can follow it.
  constexpr std::uint16_t rest() { return take(end_ - next_); }
  // The first byte not handed out.
  constexpr std::uint32_t end() const { return next_; }

 private:
  constexpr std::uint16_t take(std::uint32_t size) {
    if (next_ >= end_ || size > end_ - next_) throw std::length_error("the layout runs past its end");
    const auto first = std::uint16_t(next_);
    next_ += size;
    return first;
  }

  std::uint32_t next_;
  std::uint32_t end_;
};

}  // namespace torvik::runtime
