// The Workspace data segment's offsets that others see: the free-memory figures on the
// screen follow from where ProgramText starts, and the Editor's area and the print buffer
// keep their sizes.
#include "workspace/pc/workspace_data.h"

#include <gtest/gtest.h>

namespace torvik::workspace {
namespace {

TEST(WorkspaceDataLayout, KeepsItsOffsets) {
  struct Pinned {
    const char* name;
    std::uint32_t offset, expected;
  };
  const Pinned pinned[] = {
      {"fileName", var::fileName, 0x416},
      {"editorArea", var::editorArea, 0x4D9},
      {"printBuffer", var::printBuffer, 0x759},
      {"textFull", var::textFull.offset, 0x859},
      {"programText", var::programText, 0x860},
  };
  for (const Pinned& p : pinned) EXPECT_EQ(p.offset, p.expected) << p.name;
}

}  // namespace
}  // namespace torvik::workspace
