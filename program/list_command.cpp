#include "program/list_command.h"

#include <optional>

#include "program/lister_program.h"
#include "program/print_program_line.h"
#include "runtime/runtime_symbols.h"

namespace torvik::program {
namespace code = runtime::code;
namespace field = runtime::field;

namespace {

constexpr std::uint8_t kPrinter = 0x80;
constexpr char kCtrlC = 3;

// A key if one is waiting (DOS 06h through KeyPoll); an extended key's scan code is
// taken with it, so it counts as one key.
std::optional<char> poll_key(workspace::WorkspacePc& pc) {
  pc.call(code::KeyPoll);
  if (pc.machine().cpu().flag(pc::flag::ZF)) return std::nullopt;
  const char key = char(pc.regs()[pc::AL]);
  if (key == 0) pc.call(code::KeyPoll);
  return key;
}

char wait_for_key(workspace::WorkspacePc& pc) {
  for (;;) {
    if (const auto key = poll_key(pc)) return *key;
    pc.halt();
  }
}

// After each listed line: a blank pauses, Ctrl-C abandons the listing, any other key is
// dropped. While paused, a blank lists one more line, Ctrl-C abandons, any other key
// resumes. False: abandon.
class ListingKeys {
 public:
  explicit ListingKeys(workspace::WorkspacePc& pc) : pc_(pc) {}
  bool go_on() {
    if (!paused_) {
      const auto key = poll_key(pc_);
      if (!key) return true;
      if (*key != ' ') return *key != kCtrlC;
      paused_ = true;
    }
    const char key = wait_for_key(pc_);
    if (key == kCtrlC) return false;
    paused_ = key == ' ';
    return true;
  }

 private:
  workspace::WorkspacePc& pc_;
  bool paused_ = false;
};

}  // namespace

void list_command(workspace::WorkspacePc& pc, ProgramText text, std::string_view argument, bool to_printer) {
  workspace::WorkspaceData data = pc.data();
  text.number_unnumbered_lines();
  std::string_view range = argument;
  const bool toggles = parse_list_options(range).marking != ListMarking::kPlain;
  if (to_printer) data.set(field::outputDevice, kPrinter);
  ListingKeys keys(pc);
  const ListProgramResult result = list_program(text, argument, [&](std::string_view line) {
    print_list_line(pc, line, toggles);
    return keys.go_on();
  });
  data.set(field::outputDevice, std::uint8_t(0));
  if (result == ListProgramResult::kBadRange) pc.print_line("Illegal line range");
}

}  // namespace torvik::program
