/*
 * Turns a tokenized line record back into text and works out how far LIST indents it. A Lister
 * walks the record's body once, element by element, writing into a buffer of limited length and,
 * if asked, enclosing one element in 0xFF marks. Separately, block_steps scans the same body for
 * keywords that open or close blocks. list_program_line joins the two: closers move the level out
 * before the line is built, openers move it in afterwards. The level belongs to the caller, so
 * lines must be passed in program order with the same variable.
 */
#include "program/lister.h"

#include <algorithm>

#include "program/keywords.h"
#include "program/tokenizer.h"

namespace torvik::program {
namespace {

// The first byte holds the record's size less one, so a record of 8 bytes starts with 7 and has a
// body of 2 after the 6-byte header. The end is capped at the span, so a length of 200 in a 9-byte
// span gives a body of 3 bytes.
std::span<const std::uint8_t> body_of(std::span<const std::uint8_t> record) {
  if (record.size() < kRecordHeaderSize) return {};
  const std::size_t end = std::min<std::size_t>(record[0] + 1u, record.size());
  return end > kRecordHeaderSize ? record.subspan(kRecordHeaderSize, end - kRecordHeaderSize)
                                 : std::span<const std::uint8_t>{};
}

// A record shorter than its header counts as empty too. Callers test this first, which is what
// lets them read bytes 1 to 3 without a check of their own.
bool is_empty_line(std::span<const std::uint8_t> record) {
  return record.size() < kRecordHeaderSize || (record[3] & 0x40) != 0;
}

// Pads with zeros to five places: 42 becomes 00042. The min keeps the unsigned subtraction from
// wrapping if there are more than five digits.
std::string five_digits(unsigned number) {
  std::string digits = std::to_string(number);
  return std::string(5 - std::min<std::size_t>(digits.size(), 5), '0') + digits;
}

// Good for one record only: run moves the finished line out, and the literal and mark states are
// not reset.
class Lister {
 public:
  explicit Lister(const ListOptions& options) : options_(options) {}

  ListedLine run(std::span<const std::uint8_t> record) {
    if (is_empty_line(record)) return {};
    const std::uint16_t number = record[1] | record[2] << 8;
    if (options_.numbers && record[3] != kUnnumberedLine) write(five_digits(number) + " ");
    const auto body = body_of(record);
    std::size_t i = 0;
    // Set after REM, the apostrophe or DATA. From there bytes of 0x80 and above are plain
    // characters, and quotes no longer switch the literal state.
    bool text_to_end = false;
    while (i < body.size()) {
      // Remembered before anything is written, so that end_element can put the opening mark in
      // front of the whole element.
      element_start_ = line_.text.size();
      const std::uint8_t b = body[i];
      if (text_to_end || b < 0x80) {
        ++i;
        write_byte(b);
        if (b == '"' && !text_to_end) in_literal_ = !in_literal_;
      } else if (in_literal_) {
        ++i;
        write_byte(b);
      } else if (b == kLineReferenceByte) {
        // A line reference is three bytes: the marker, then the number with its low byte first. It
        // is printed without leading zeros.
        if (i + 2 >= body.size()) {
          i = body.size();  // a reference cut short by the end of the body
        } else {
          write(std::to_string(body[i + 1] | body[i + 2] << 8));
          i += 3;
        }
      } else if (i + 1 < body.size()) {
        // Unlike line numbers, a token has its high byte first: the group byte, then the index.
        const Token token = b << 8 | body[i + 1];
        i += 2;
        write_keyword(token);
        text_to_end = token == tokens::kRem || token == tokens::kApostrophe ||
                      token == tokens::kData;
      } else {
        ++i;  // a group byte with no index: nothing to show
      }
      // By now `i` is past the element, so the sum is the offset in the record where the element
      // ended, the same measure mark_position uses.
      end_element(kRecordHeaderSize + i);
    }
    // A position one beyond the end of the body matches no element's end. An 8-byte body ends at
    // offset 14, so 15 asks for this closing sign.
    if (options_.mark_position && *options_.mark_position == kRecordHeaderSize + body.size() + 1)
      write_byte(kMarkAtEnd);
    return std::move(line_);
  }

 private:
  void write_byte(std::uint8_t c) {
    // One place stays free for the terminating zero, so the text stops at 257 characters. Later
    // bytes are dropped, while the walk goes on to the end of the body.
    if (line_.text.size() >= kListBufferSize - 1) {
      line_.cut = true;
      return;
    }
    line_.text.push_back(static_cast<char>(c));
  }
  void write(std::string_view s) {
    for (const char c : s) write_byte(static_cast<std::uint8_t>(c));
  }

  void write_keyword(Token token) {
    // Only one colon is removed. A typed "A:ELSE" is stored with two, so the typed one remains in
    // the listing.
    if (token == tokens::kElse && !line_.text.empty() && line_.text.back() == ':') {
      line_.text.pop_back();  // the colon the tokenizer stored before ELSE
      element_start_ = line_.text.size();  // a mark on ELSE starts at its E
    }
    const auto text = keyword_text(token);
    const bool marked = options_.marking == ListMarking::kKeywords;
    if (marked) write_byte(kIntensityToggle);
    // A token without a keyword text lists as "?", so it stays visible in the line.
    write(text ? *text : "?");
    if (marked) write_byte(kIntensityToggle);
  }

  // The element that ends just before the mark position is enclosed in 0xFF bytes.
  void end_element(std::size_t end_in_record) {
    // The position must equal an element's end exactly; one that falls inside an element marks
    // nothing. `marked_` limits this to one mark per line.
    if (!options_.mark_position || *options_.mark_position != end_in_record || marked_) return;
    marked_ = true;
    // Both marks must fit or neither is written: at 255 characters they just fill the 257 allowed.
    if (line_.text.size() >= kListBufferSize - 2) {
      line_.cut = true;
      return;
    }
    // Inserting shifts the element right by one, so `element_start_` is now the offset of the
    // opening mark itself. The closing one is appended, as the element is still the last thing in
    // the text.
    line_.text.insert(line_.text.begin() + element_start_, static_cast<char>(kIntensityToggle));
    line_.mark_offset = element_start_;
    write_byte(kIntensityToggle);
  }

  ListOptions options_;
  ListedLine line_;
  bool in_literal_ = false;
  bool marked_ = false;
  std::size_t element_start_ = 0;
};

// Calls visit(token, index) for each keyword outside literals, references and text.
template <typename Visit>
void for_each_keyword(std::span<const std::uint8_t> body, Visit visit) {
  bool in_literal = false;
  for (std::size_t i = 0; i < body.size();) {
    const std::uint8_t b = body[i];
    // A closing quote clears the state first and is then stepped over as an ordinary byte below
    // 0x80.
    if (b == '"') in_literal = !in_literal;
    if (in_literal || b < 0x80) {
      ++i;
    } else if (b == kLineReferenceByte) {
      // May step beyond the body when the reference is cut short; the loop condition then ends the
      // scan.
      i += 3;
    } else if (i + 1 < body.size()) {
      const Token token = b << 8 | body[i + 1];
      // The rest of the line is text, so the scan stops here: "DO:REM FOR" opens one block, not
      // two.
      if (token == tokens::kRem || token == tokens::kApostrophe || token == tokens::kData)
        return;
      visit(token, i);
      i += 2;
    } else {
      return;
    }
  }
}

// The keyword that follows position i + 2 after blanks, or 0.
Token next_keyword(std::span<const std::uint8_t> body, std::size_t i) {
  i += 2;
  while (i < body.size() && body[i] == ' ') ++i;
  // Anything but a blank in between gives 0, so in "END:SELECT" the SELECT does not belong to the
  // END. A group byte without its index also gives 0.
  return i + 1 < body.size() && is_group_byte(body[i]) ? Token(body[i] << 8 | body[i + 1]) : 0;
}

// Commas after NEXT up to the end of its statement, literals skipped.
int commas_after(std::span<const std::uint8_t> body, std::size_t i) {
  int commas = 0;
  bool in_literal = false;
  for (i += 2; i < body.size(); ++i) {
    const std::uint8_t b = body[i];
    if (b == '"') in_literal = !in_literal;
    if (in_literal) continue;
    if (b == ':' || b >= 0x80) break;
    if (b == ',') ++commas;
  }
  return commas;
}

}  // namespace

ListedLine list_line(std::span<const std::uint8_t> record, const ListOptions& options) {
  return Lister(options).run(record);
}

BlockSteps block_steps(std::span<const std::uint8_t> record) {
  BlockSteps steps;
  if (is_empty_line(record)) return steps;
  const auto body = body_of(record);
  // A closer first closes what the line itself opened (LONG IF X: ... : END IF is one
  // block on one line, as the compiler takes it); only the rest moves the line out.
  const auto close = [&](int count) {
    // For WHILE X: WEND: UNTIL X, WEND uses up the opener from WHILE, and UNTIL finds none left
    // and becomes the line's one closer.
    const int inside = std::min(count, steps.openers);
    steps.openers -= inside;
    steps.closers += count - inside;
  };
  bool closes_select = false;  // the SELECT just met is END SELECT's
  for_each_keyword(body, [&](Token token, std::size_t i) {
    const Token following = next_keyword(body, i);
    switch (token) {
      case tokens::kUntil:
      case tokens::kWend:
        close(1);
        break;
      case tokens::kXelse:
      case tokens::kCase:
        // Closes the branch before and opens the next, so the line itself stands one step further
        // out than the statements around it.
        close(1);
        ++steps.openers;
        break;
      case tokens::kNext:
        close(1 + commas_after(body, i));
        break;
      case tokens::kEnd:
        if (following == tokens::kIf || following == tokens::kFn) close(1);
        // SELECT counts as two blocks, one for itself and one for its current CASE. From level 1
        // it goes to 5, CASE prints at 3 and its statements at 5, and END SELECT returns to 1.
        if (following == tokens::kSelect) close(2);
        // The scan will meet the SELECT of END SELECT next as a keyword of its own; this stops it
        // from opening two blocks.
        closes_select = following == tokens::kSelect;
        break;
      case tokens::kFor:
      case tokens::kDo:
      case tokens::kWhile:
        ++steps.openers;
        break;
      case tokens::kLong:
        if (following == tokens::kIf || following == tokens::kFn) ++steps.openers;
        break;
      case tokens::kSelect:
        if (!closes_select) steps.openers += 2;
        closes_select = false;
        break;
      default:
        break;
    }
  });
  return steps;
}

std::string list_program_line(std::span<const std::uint8_t> record, int& level,
                              const ListOptions& options) {
  // Returns before the level is touched, so an empty line inside a block leaves the indentation as
  // it was.
  if (is_empty_line(record)) return {};
  const BlockSteps steps = block_steps(record);
  level -= 2 * steps.closers;
  std::string line;
  if (options.numbers) {
    const std::uint16_t number = record[1] | record[2] << 8;
    line = record[3] & 0x80 ? std::string(5, ' ') : five_digits(number);
  }
  // Level 1 gives the single blank that separates number and text. The "*" stays on the following
  // lines until openers bring the level back up.
  line += level < 0 ? std::string("*") : std::string(std::max(level, 1), ' ');
  ListOptions text_options = options;
  text_options.numbers = false;
  const std::string text = list_line(record, text_options).text;
  // If the text is all blanks, find_first_not_of gives npos, and the min turns that into an empty
  // rest instead of an out-of-range substr.
  line += text.substr(std::min(text.find_first_not_of(' '), text.size()));
  level += 2 * steps.openers;
  return line;
}

}  // namespace torvik::program
