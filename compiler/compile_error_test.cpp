#include <gtest/gtest.h>

#include "compiler/compile_state.h"

namespace torvik::compiler {
namespace {

TEST(CompileErrorText, ExpectedNamesTheMissingCharacter) {
  EXPECT_EQ(message_text({Message::kExpected, ':'}), "':' Expected");
  EXPECT_EQ(message_text({Message::kExpected, ')'}), "')' Expected");
  EXPECT_EQ(message_text({Message::kOutOfMemory}), "Out Of Memory");
}

}  // namespace
}  // namespace torvik::compiler
