// A text program file cut into lines as LOAD and INSERT read it: CR ends a line, and so
// does an LF that does not follow a CR (files written on this host end their lines with LF
// alone), a zero byte ends a line that is not empty, Ctrl-Z ends the file, TAB becomes
// blanks, and a line is cut after 239 characters, the rest going on as a new line.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace torvik::program {

inline constexpr std::size_t kMaxTextFileLine = 239;

class TextLines {
 public:
  // `store` gets each completed line and returns false to stop the reading (text full).
  explicit TextLines(std::function<bool(std::string_view)> store) : store_(std::move(store)) {}

  // Takes the next byte of the file; false once the reading has ended (Ctrl-Z, or
  // `store` refused a line): the rest of the file is not read.
  bool add(std::uint8_t byte);
  // The end of the file (or a byte that could not be read): the pending line, if any,
  // is stored.
  void finish();

 private:
  bool complete();
  void expand_tab();

  std::function<bool(std::string_view)> store_;
  std::string line_;
  bool ended_ = false;
  bool after_cr_ = false;  // the byte before was CR: an LF now ends nothing
};

}  // namespace torvik::program
