// The lister: a LineRecord back into text, and the indentation of LIST and LLIST.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace torvik::program {

// The list buffer holds 258 bytes: at most 257 characters and the terminating zero.
inline constexpr std::size_t kListBufferSize = 258;
inline constexpr std::uint8_t kIntensityToggle = 0xFF;  // in listed text
inline constexpr std::uint8_t kMarkAtEnd = 0x9B;

enum class ListMarking : std::uint8_t { kPlain = 0, kKeywords = '*', kMarkerOnly = 0xFF };

struct ListOptions {
  bool numbers = true;
  ListMarking marking = ListMarking::kPlain;
  std::optional<std::size_t> mark_position = std::nullopt;  // offset in the record, for error display
};

struct ListedLine {
  std::string text;                        // without the terminating zero
  std::optional<std::size_t> mark_offset;  // offset in text of the mark's opening 0xFF
  bool cut = false;  // the text was cut to fit the list buffer
};

// Never reads past the record (its length byte is trusted only within the span) and
// never returns more than kListBufferSize - 1 characters.
ListedLine list_line(std::span<const std::uint8_t> record, const ListOptions& options = {});

// LIST's indentation. The level starts at 1 and moves by 2 for each block step.
struct BlockSteps {
  int closers = 0;  // applied before the line prints
  int openers = 0;  // applied after it
};
BlockSteps block_steps(std::span<const std::uint8_t> record);

// One line as LIST prints it: number column, indentation ("*" once the level is below
// zero), then the listed text without its leading blanks. Updates the level.
std::string list_program_line(std::span<const std::uint8_t> record, int& level,
                              const ListOptions& options = {});

}  // namespace torvik::program
