#include "workspace/pc/workspace_files.h"

#include <algorithm>

#include "runtime/runtime_symbols.h"

namespace torvik::workspace {
namespace code = runtime::code;
namespace state = runtime::state;

namespace {

constexpr std::uint8_t kFileNumber = 1;
constexpr std::uint16_t kDenyNone = 0x40;          // DOS sharing bits of OPEN without options
constexpr std::uint8_t kBadFileName = 5;
constexpr std::size_t kMaxNameLength = 254;         // the accumulator holds it with its zero

// DOS would go on past the data segment's end; the Workspace's data stays inside it.
std::uint16_t within_segment(std::uint16_t offset, std::uint16_t count) {
  return std::uint16_t(std::min<std::uint32_t>(count, 0x10000u - offset));
}

}  // namespace

bool WorkspaceFiles::run(std::uint16_t routine) {
  pc_.set_code_byte(code::hostedFlag, 1);
  pc_.call(routine);
  if (!pc_.carry()) return true;
  // The error is recorded; the handler composes its text. A routine that reports by
  // itself (CLOSE) has been through the handler already and left no code.
  if (std::uint8_t(pc_.data().get(runtime::field::fileErrorStatus)) != 0) pc_.call(code::ReportFileError);
  return false;
}

bool WorkspaceFiles::open(std::string_view name, std::uint16_t mode_routine) {
  if (name.size() > kMaxNameLength) {
    message_for(kBadFileName);
    return false;
  }
  // The Workspace's data segment holds one FileControlBlock: file number 1 only.
  pc_.set_code_byte(code::fileBufferCount, 1);
  pc_.data().set_counted_string(state::stringAccumulator, name);
  pc_.regs()[pc::AL] = kFileNumber;
  if (!run(code::SelectFile)) return false;
  pc_.regs().w[pc::AX] = kDenyNone;
  return run(mode_routine);
}

bool WorkspaceFiles::open_for_reading(std::string_view name) { return open(name, code::OpenInput); }
bool WorkspaceFiles::create(std::string_view name) { return open(name, code::CreateFile); }

std::optional<std::uint8_t> WorkspaceFiles::read_byte() {
  if (!run(code::FileReadByte)) return std::nullopt;
  return pc_.regs()[pc::AL];
}

std::optional<std::uint16_t> WorkspaceFiles::read_block(std::uint16_t offset, std::uint16_t count) {
  pc_.regs().w[pc::DX] = offset;
  pc_.regs().w[pc::CX] = within_segment(offset, count);
  if (!run(code::FileReadBlock)) return std::nullopt;
  return pc_.regs().w[pc::AX];
}

bool WorkspaceFiles::seek(std::uint32_t position) {
  pc_.regs().w[pc::CX] = std::uint16_t(position >> 16);
  pc_.regs().w[pc::DX] = std::uint16_t(position);
  return run(code::FileSeek);
}

bool WorkspaceFiles::write_block(std::uint16_t offset, std::uint16_t count) {
  pc_.regs().w[pc::DX] = offset;
  pc_.regs().w[pc::CX] = within_segment(offset, count);
  return run(code::FileWriteBlock);
}

bool WorkspaceFiles::write_text(std::string_view text) {
  WorkspaceData data = pc_.data();
  while (!text.empty()) {
    const std::size_t size = std::min<std::size_t>(text.size(), var::kPrintBufferSize);
    for (std::size_t i = 0; i < size; ++i)
      data.set(runtime::ByteField{std::uint16_t(var::printBuffer + i)}, std::uint8_t(text[i]));
    pc_.regs().w[pc::SI] = var::printBuffer;
    pc_.regs().w[pc::CX] = std::uint16_t(size);
    if (!run(code::FileWriteBytes)) return false;
    text.remove_prefix(size);
  }
  return true;
}

bool WorkspaceFiles::close() {
  pc_.regs().w[pc::AX] = kFileNumber;
  return run(code::CloseFile);
}

std::string WorkspaceFiles::error_text() { return pc_.data().counted_string(state::secondStringBuffer); }

std::string WorkspaceFiles::message_for(std::uint8_t code) {
  pc_.regs().w[pc::AX] = code;
  pc_.call(code::ComposeFileErrorMessage);
  return error_text();
}

}  // namespace torvik::workspace
