#include "workspace/directories.h"

#include "runtime/runtime_symbols.h"

namespace torvik::workspace {
namespace {

constexpr std::uint16_t kAccumulator = runtime::state::stringAccumulator;
constexpr std::size_t kLongestString = 255;
constexpr std::size_t kDriveAndRoot = 3;  // "C:\"

}  // namespace

bool change_directory(WorkspacePc& pc, std::string_view path) {
  if (path.size() > kLongestString) return false;
  pc.data().set_counted_string(kAccumulator, path);
  pc.call(runtime::code::ChangeDirectory);
  return !pc.carry();
}

std::optional<std::string> current_directory(WorkspacePc& pc) {
  pc.regs().w[pc::AX] = 0;  // the current drive
  pc.call(runtime::code::CurrentDirectory);
  if (pc.carry()) return std::nullopt;
  const std::string text = pc.data().counted_string(kAccumulator);
  if (text.size() < kDriveAndRoot) return std::nullopt;
  return text.substr(kDriveAndRoot);
}

}  // namespace torvik::workspace
