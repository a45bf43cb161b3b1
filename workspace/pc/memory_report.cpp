// The memory report of MEM and of the Editor's MEMORY.
#include "workspace/pc/memory_report.h"

#include <cstdio>

#include "runtime/runtime_symbols.h"

namespace torvik::workspace {
namespace code = runtime::code;

namespace {

// ArrayArea paragraphs in kilobytes as the report counts them.
std::uint16_t array_kilobytes(std::uint16_t paragraphs) { return paragraphs == 0 ? 0 : paragraphs / 64 + 1; }

}  // namespace

void print_memory_report(WorkspacePc& pc) {
  WorkspaceData data = pc.data();
  const std::uint16_t text_end = data.get(var::textEnd);
  const struct {
    std::uint16_t value;
    const char* label;
  } figures[] = {
      // TextEnd is the end record's last byte.
      {std::uint16_t(text_end + 1 - var::programText - var::kEndRecordSize), "  Text"},
      {std::uint16_t(data.get(var::textLimit) - text_end), "  Memory"},
      {data.get(var::objectSize), "  Object"},
      {pc.code_word(code::lowDataSize), "  Buffer and Integer size"},
      {pc.code_word(code::floatAreaSize), "  BIN size"},
      {pc.code_word(code::stringAreaSize), "  String size"},
      {array_kilobytes(pc.code_word(code::arrayAreaParagraphs)), "k BIN/String array size"},
      {data.get(runtime::field::freeKilobytes), "k Available"},
  };
  for (const auto& figure : figures) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%05u", unsigned(figure.value));
    pc.print_line(std::string(digits) + figure.label);
  }
}

}  // namespace torvik::workspace
