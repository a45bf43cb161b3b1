/*
 * Asks for the system's settings one after another on the emulated PC's screen and stores each
 * answer before the next question. Questions does the asking through run-time library routines,
 * passing arguments and results in the PC's registers and the typed line in its print buffer.
 * configure_screen fixes the order and stops at the first Ctrl-C, which leaves the answers given
 * before it in force. Answers that concern the run-time library are also passed on to its copy
 * and, for text output, to the running console.
 */
#include "workspace/pc/configure_screen.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/runtime_symbols.h"

namespace torvik::workspace {
namespace {

namespace code = runtime::code;
namespace field = runtime::field;

constexpr std::uint8_t kCtrlC = 3, kEnter = 13;
constexpr std::uint8_t kIntensityBit = 0x08;
constexpr std::uint16_t kLongestAnswer = 80;
constexpr std::uint16_t kFileTypeColumn = 44;
constexpr std::uint16_t kKeepValue = 0xFF;  // a number whose low byte is this keeps the old value
constexpr std::string_view kLetterPrompt = "           ? ";

// Entry i asks for o.colours[i], so changing the order here changes which colour an answer sets.
constexpr std::array<std::string_view, kColourOptions> kColourQuestions = {
    "Top Menu Line color", "Selected Menu Bar backgound", "Selected Menu Bar foreground",
    "Text-Area color",     "Block/Line Mark color",       "Text-Area Cursor indicator",
    "Command Line color",  "Message Line color",          "Replace/Insert indicator",
    "Filename color",      "Help/Memory/Dir backgound"};

bool file_type_character(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == ' ';
}

// A refused answer brings the same question again; Ctrl-C comes back as an empty optional or
// false, and the caller must then ask no more.
class Questions {
 public:
  explicit Questions(WorkspacePc& pc) : pc_(pc) {}

  // An exclusive-or, so a second call restores the attribute: calls belong in pairs around the
  // text they affect.
  void toggle_intensity() {
    WorkspaceData data = pc_.data();
    data.set(field::textAttribute, std::uint8_t(data.get(field::textAttribute) ^ kIntensityBit));
  }
  void empty_line() {
    toggle_intensity();
    pc_.new_line();
    toggle_intensity();
  }

  // A number: its value in hexadecimal and decimal, then a line read as an integer.
  // Nothing on Ctrl-C.
  std::optional<std::uint8_t> number(std::string_view text, std::uint8_t value, bool (*accepts)(std::uint16_t)) {
    for (;;) {
      ask(text);
      char shown[16];
      // For 20 this shows "0014  00020 ".
      std::snprintf(shown, sizeof shown, "%04X  %05u ", unsigned(value), unsigned(value));
      pc_.print(shown);
      const std::optional<std::string> line = read_line();
      if (!line) return std::nullopt;
      if (line->empty()) return value;
      // The typed line is still in the print buffer, where read_line had it stored, so only its
      // address is passed; the number comes back in AX.
      pc_.regs().w[pc::SI] = var::printBuffer;
      pc_.call(code::ParseInteger);
      const std::uint16_t typed = pc_.regs().w[pc::AX];
      // Tested before accepts: 255 and 511 (01FFh) both keep the old value, whatever range the
      // question allows.
      if ((typed & 0xFF) == kKeepValue) return value;
      // The check sees all 16 bits, before the cut to a byte: 300 (012Ch) is refused for the file
      // buffers although its low byte is only 44.
      if (accepts(typed)) return std::uint8_t(typed);
    }
  }

  // One of `letters` as one key; Enter keeps the letter shown. Nothing on Ctrl-C.
  std::optional<char> letter(std::string_view text, char value, std::string_view letters) {
    for (;;) {
      ask(text);
      pc_.print(std::string(1, value));
      pc_.print(kLetterPrompt);
      pc_.call(code::GetKey);
      const std::uint8_t key = pc_.regs()[pc::AL];
      if (key == kCtrlC) return std::nullopt;
      // Small letters become capitals before the echo and the comparison, so `letters` needs
      // capitals only.
      const char typed = char(key >= 'a' && key <= 'z' ? key - 0x20 : key);
      if (key >= 0x20 && key < 0x7F) pc_.print(std::string(1, typed));
      pc_.new_line();
      if (key == kEnter) return value;
      if (letters.find(typed) != std::string_view::npos) return typed;
    }
  }

  // A Y/N question: false on Ctrl-C.
  bool yes_no(std::string_view text, bool& value) {
    const std::optional<char> answer = letter(text, value ? 'Y' : 'N', "YN");
    if (answer) value = *answer == 'Y';
    return answer.has_value();
  }

  // The default file type: up to three letters, digits, underscores or blanks, as typed.
  bool file_type(std::array<char, 3>& value) {
    for (;;) {
      ask("Default BASIC file type");
      pc_.print(std::string_view(value.data(), value.size()));
      pc_.regs().w[pc::AX] = kFileTypeColumn;
      pc_.call(code::PrintTab);
      const std::optional<std::string> line = read_line();
      if (!line) return false;
      if (line->empty()) return true;
      // Cut before the check, so only the first three characters count: "BAS.X" is taken as "BAS".
      const std::string typed = line->substr(0, value.size());
      if (!std::all_of(typed.begin(), typed.end(), file_type_character)) continue;
      // Blanks first, so that a shorter type leaves nothing of the old one: "C" over "BAS" gives
      // "C" and two blanks.
      value.fill(' ');
      std::copy(typed.begin(), typed.end(), value.begin());
      return true;
    }
  }

 private:
  // The question's text and blanks to the next print zone.
  void ask(std::string_view text) {
    pc_.print(text);
    pc_.call(code::PrintZone);
  }

  // The INPUT prompt and a line of the console's line editor; nothing on Ctrl-C.
  std::optional<std::string> read_line() {
    pc_.print("? ");
    pc::Registers& r = pc_.regs();
    r.w[pc::SI] = var::printBuffer;
    r.w[pc::CX] = kLongestAnswer;
    pc_.call(code::ReadLinePlain);
    if (pc_.carry()) return std::nullopt;
    // The copy below never goes past the 80 characters asked for, whatever length CX holds.
    const std::uint16_t length = std::min(r.w[pc::CX], kLongestAnswer);
    std::string line;
    WorkspaceData data = pc_.data();
    for (std::uint16_t i = 0; i < length; ++i)
      line += char(data.get(runtime::ByteField{std::uint16_t(var::printBuffer + i)}));
    return line;
  }

  WorkspacePc& pc_;
};

// "IBM text compatible" switches the running console's fast path as well as the value
// start-up and the compiler take.
void set_fast_text(WorkspacePc& pc, bool fast) {
  WorkspaceData data = pc.data();
  // Only bit 0 changes, the other options in the byte stay: 06h becomes 07h with fast text on.
  for (const runtime::ByteField byte : {field::consoleOptions, var::savedConsoleOptions})
    data.set(byte, std::uint8_t((data.get(byte) & ~1) | (fast ? 1 : 0)));
}

}  // namespace

void configure_screen(WorkspacePc& pc) {
  SystemOptions& o = pc.options();
  SavedOptions saved = pc.saved_options();
  runtime::RuntimeOptions& run = saved.runtime;
  Questions q(pc);
  q.toggle_intensity();
  pc.print_line("         CONFIGURE:");
  pc.new_line();
  q.toggle_intensity();

  // Writes only when there is an answer; false tells the caller to leave.
  auto store = [](std::optional<std::uint8_t> answer, std::uint8_t& value) {
    if (answer) value = *answer;
    return answer.has_value();
  };
  if (!store(q.number("Maximum File Buffers Open 0-99", o.file_buffers, [](std::uint16_t v) { return v <= 99; }),
             o.file_buffers))
    return;
  // number() works on bytes, so the flag goes through one as 0 or 1 and is turned back afterwards.
  std::uint8_t base = o.array_base_one ? 1 : 0;
  if (!store(q.number("Array base", base, [](std::uint16_t v) { return v <= 1; }), base)) return;
  o.array_base_one = base == 1;
  // The "?" holds the place of number 1, so that a letter's position is its type number; it is not
  // among the letters accepted.
  constexpr std::string_view kTypeLetters = "I?SD";  // by type number: 0 I, 2 S, 3 D
  const std::optional<char> type = q.letter("Default variable type:", kTypeLetters[o.default_type], "ISD");
  if (!type) return;
  o.default_type = std::uint8_t(kTypeLetters.find(*type));
  // Each || stops at the first Ctrl-C, so later questions are not asked.
  if (!q.yes_no("Test array bounds", o.test_array_bounds) ||
      !q.yes_no("Convert to Upper Case", o.upper_case_keywords) ||
      !q.yes_no("Spaces between keywords", o.spaces_between_keywords) ||
      !q.yes_no("Optimize expr. as integer", o.optimize_as_integer))
    return;
  q.empty_line();
  if (!q.file_type(o.default_extension)) return;
  // The library copy's bytes change with the answer that changes them.
  auto runtime_question = [&](std::string_view text, bool& value) {
    // yes_no writes straight into `value`, a member of `run` in each call below, so the old
    // setting is kept for comparison and `run` is already up to date when passed on.
    const bool before = value;
    const bool answered = q.yes_no(text, value);
    if (value != before) pc.set_runtime_options(run);
    return answered;
  };
  const bool fast_before = run.fast_text;
  if (!runtime_question("IBM graphics compatible", run.direct_graphics)) return;
  const bool text_answered = runtime_question("IBM text compatible", run.fast_text);
  // Done before the result of the question is tested, so the console is switched before the next
  // question is printed.
  if (run.fast_text != fast_before) set_fast_text(pc, run.fast_text);
  if (!text_answered || !q.yes_no("LOCATE order is X,Y", o.locate_column_first) ||
      !runtime_question("LOCATE start is 0,0", run.locate_from_zero))
    return;
  q.empty_line();
  // Any number passes here, and its low byte is stored unless that is FFh.
  for (std::size_t i = 0; i < kColourQuestions.size(); ++i)
    if (!store(q.number(kColourQuestions[i], o.colours[i], [](std::uint16_t) { return true; }), o.colours[i])) return;
}

}  // namespace torvik::workspace
