#include "program/configured_tokenizer_options.h"

namespace torvik::program {

namespace {
constexpr std::uint8_t kEitherCaseMask = 0x5F,
                       kCapitalsOnlyMask = 0x7F;  // keywords typed in either case, or in capitals
}  // namespace

TokenizerOptions configured_tokenizer_options(workspace::WorkspacePc& pc) {
  const workspace::SystemOptions& system = pc.options();
  return {.case_mask = system.upper_case_keywords ? kEitherCaseMask : kCapitalsOnlyMask,
          .separate_keywords = system.spaces_between_keywords};
}

}  // namespace torvik::program
