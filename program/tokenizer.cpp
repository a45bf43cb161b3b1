/*
 * Turns a line of text into a record by one pass from left to right. tokenize_line settles the
 * empty line itself and hands other text to a Tokenizer, which appends to the caller's body. At a
 * letter a keyword is tried before a name, and the keyword found decides whether scanning goes on,
 * line references are read or the rest is taken as text. The steps share the read position and the
 * body, so a Tokenizer serves a single run. The finished record is listed once as a last check.
 */
#include "program/tokenizer.h"

#include <optional>

#include "program/lister.h"

namespace torvik::program {
namespace {

struct KeywordMatch {
  Token token;
  std::size_t length;
};

class Tokenizer {
 public:
  // Without a zero byte find returns npos and the whole text stays. text_ is a view: the caller's
  // characters must outlive the run.
  Tokenizer(std::string_view text, const TokenizerOptions& options)
      : text_(text.substr(0, text.find('\0'))), options_(options) {}

  // Returns the body, or an error text.
  std::string run(std::vector<std::uint8_t>& body) {
    body_ = &body;
    while (!at_end()) {
      const std::uint8_t c = peek();
      if (is_letter(c)) {
        if (const auto match = find_keyword()) {
          pos_ += match->length;
          if (keyword(match->token)) break;
        } else if (options_.separate_keywords) {
          while (!at_end() && is_name_character(peek())) store_name_character(next());
        } else {
          // Only one letter, so that the next pass can find a keyword starting inside the name;
          // separate_keywords takes the whole name at once instead.
          store_name_character(next());
        }
      } else if (c == '"') {
        copy_literal();
      } else if (c == '?') {
        ++pos_;
        // "?" lists as "PRINT": blanks keep it from running on into the names and
        // keywords around it, which would read back differently.
        if (ends_in_name_character()) body_->push_back(' ');
        store_token(tokens::kPrint);
        if (!at_end() && is_name_character(peek())) body_->push_back(' ');
      } else if (c == '\'') {
        ++pos_;
        if (keyword(tokens::kApostrophe)) break;
      } else if (c >= 0x80) {
        // Literals, DATA and comments consume their bytes in steps of their own, so their high
        // bytes do not get here. The body stays partly filled; the caller must drop it.
        return "Character " + hex(c) + " only allowed in strings, REM and DATA";
      } else {
        ++pos_;
        if (c != ' ' || !options_.strip) body_->push_back(c);
      }
    }
    return {};
  }

 private:
  bool at_end() const { return pos_ >= text_.size(); }
  std::uint8_t peek() const { return static_cast<std::uint8_t>(text_[pos_]); }
  std::uint8_t next() { return static_cast<std::uint8_t>(text_[pos_++]); }
  static std::string hex(std::uint8_t c) {
    const char* digits = "0123456789ABCDEF";
    return std::string{digits[c >> 4], digits[c & 15], 'h'};
  }

  void store_name_character(std::uint8_t c) {
    body_->push_back(is_letter(c) ? c & options_.case_mask : c);
  }
  void store_token(Token token) {
    body_->push_back(token >> 8);
    body_->push_back(token & 0xFF);
    keyword_or_reference_end_ = body_->size();
  }
  // Whether the text listed so far ends in a letter, digit or underscore.
  bool ends_in_name_character() const {
    return !body_->empty() &&
           (body_->size() == keyword_or_reference_end_ || is_name_character(body_->back()));
  }

  bool matches(std::string_view word) const {
    if (text_.size() - pos_ < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      // 'p' and 'P' differ in bit 20h alone, which mask 5Fh ignores and 7Fh does not.
      if (((text_[pos_ + i] ^ word[i]) & options_.case_mask) != 0) return false;
    }
    return true;
  }

  // First match in table order, not the longest; COM gives way to COMMAND$ and COMBUFF.
  std::optional<KeywordMatch> find_keyword() const {
    for (std::size_t g = 0; g < kKeywordGroupBytes.size(); ++g) {
      const auto group = keyword_group(g);
      for (std::size_t i = 0; i < group.size(); ++i) {
        const std::string_view word = group[i].text;
        if (!matches(word)) continue;
        // The index in the group is the token's low byte, so moving a table entry changes what is
        // stored: entry 31h of group 80h is PRINT, 8031h.
        const Token token = kKeywordGroupBytes[g] << 8 | i;
        const std::size_t after = pos_ + word.size();
        const std::uint8_t follower =
            after < text_.size() ? static_cast<std::uint8_t>(text_[after]) : 0;
        if (token == tokens::kCom &&
            ((follower & options_.case_mask) == 'M' || (follower & options_.case_mask) == 'B'))
          continue;
        // Ends the whole search, later entries included: in TOTAL the match TO runs on into T, so
        // TOTAL is stored as a name.
        if (options_.separate_keywords && is_name_character(follower)) return std::nullopt;
        return KeywordMatch{token, word.size()};
      }
    }
    return std::nullopt;
  }

  void copy_literal() {
    body_->push_back(next());
    while (!at_end()) {
      const std::uint8_t c = next();
      body_->push_back(c);
      if (c == '"') return;
    }
  }

  void copy_rest() {
    while (!at_end()) body_->push_back(next());
  }

  void blanks() {
    while (!at_end() && peek() == ' ') {
      ++pos_;
      if (!options_.strip) body_->push_back(' ');
    }
  }

  void line_references() {
    for (;;) {
      blanks();
      if (at_end()) return;
      if (is_digit(peek())) {
        // Sixteen bits, so larger numbers wrap: 70000 becomes 4464 (1170h), stored as FF 70 11.
        std::uint16_t number = 0;
        while (!at_end() && is_digit(peek())) number = number * 10 + (next() - '0');
        body_->push_back(kLineReferenceByte);
        body_->push_back(number & 0xFF);
        body_->push_back(number >> 8);
        keyword_or_reference_end_ = body_->size();
      } else if (peek() == '"') {
        copy_literal();
      } else {
        // Anything else goes back to run() unread, which lets LINE INPUT or a statement after THEN
        // be tokenized as usual.
        return;
      }
      blanks();
      if (at_end() || peek() != ',') return;
      body_->push_back(next());
    }
  }

  // Stores a keyword; true when the rest of the line is text and the line is done.
  bool keyword(Token token) {
    if (token == tokens::kElse) body_->push_back(':');
    store_token(token);
    switch (token) {
      case tokens::kData:
        copy_rest();
        return true;
      case tokens::kRem:
      case tokens::kApostrophe:
        // With strip the token stays and its text is dropped, because returning true ends the run.
        if (!options_.strip) copy_rest();
        return true;
      case tokens::kGoto:
      case tokens::kGosub:
      case tokens::kThen:
      case tokens::kElse:
      case tokens::kReturn:
      case tokens::kLine:
        line_references();
        return false;
      default:
        return false;
    }
  }

  std::string_view text_;
  TokenizerOptions options_;
  std::size_t pos_ = 0;
  std::size_t keyword_or_reference_end_ = 0;
  std::vector<std::uint8_t>* body_ = nullptr;
};

}  // namespace

TokenizedLine tokenize_line(std::string_view text, std::uint16_t line_number,
                            std::uint8_t flags, const TokenizerOptions& options) {
  TokenizedLine result;
  std::vector<std::uint8_t> body;
  if (text.empty() || text.front() == '\0') {
    flags = kEmptyLine;
  } else {
    result.error = Tokenizer(text, options).run(body);
    if (!result.ok()) return result;
    // 5 + 250 = 255 is the most the length byte holds; one more would wrap to 0.
    if (body.size() > kMaxBodySize) {
      result.error = "Line too long: it would take " + std::to_string(body.size()) +
                     " bytes, 250 fit";
      return result;
    }
  }
  result.record = {static_cast<std::uint8_t>(5 + body.size()),
                   static_cast<std::uint8_t>(line_number & 0xFF),
                   static_cast<std::uint8_t>(line_number >> 8), flags, 0, 0};
  result.record.insert(result.record.end(), body.begin(), body.end());
  // Keywords can list longer than their two bytes, so a body that fits may still list too long.
  // list_line needs the complete record, hence the check comes last.
  if (list_line(result.record).cut) {
    result.record.clear();
    result.error = "Line too long: its listing would not fit 257 characters";
  }
  return result;
}

}  // namespace torvik::program
