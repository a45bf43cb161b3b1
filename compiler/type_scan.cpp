#include "compiler/type_scan.h"

#include "compiler/integer_constant.h"
#include "compiler/keyword_token.h"
#include "compiler/symbols.h"
#include "compiler/token_classes.h"
#include "compiler/token_reader.h"

namespace torvik::compiler {
namespace {

const Token kThen = keyword_token("THEN");
const Token kTo = keyword_token("TO");
const Token kStep = keyword_token("STEP");
const Token kNot = keyword_token("NOT");
const Token kMem = keyword_token("MEM");
const Token kArr = keyword_token("ARR");
const Token kBcd = keyword_token("BCD");
const Token kStr = keyword_token("STR");
const Token kFn = keyword_token("FN");
constexpr std::uint16_t kFirstNonStatementKeyword = 0x8200;

bool ends_expression(Token t) {
  return ends_statement(t) || t == token::kComma || t == token::kSemicolon || t == token::kCloseParen ||
         (is_keyword(t) && t < kFirstNonStatementKeyword) || t == kThen || t == kTo || t == kStep || t == kNot;
}

// Moves past a quoted string at the current token: to the byte after the closing quote, or
// to the end of the line.
void pass_string(TokenReader& tokens) {
  std::size_t at = tokens.position() + 1;
  while (tokens.byte(at) != 0 && tokens.byte(at) != '"') ++at;
  tokens.seek(tokens.byte(at) == '"' ? at + 1 : at);
}

class Scan {
 public:
  explicit Scan(Compilation& c) : c_(c), tokens_(*c.tokens), optimize_(c.options.optimize_as_integer) {}

  bool needs_floating() {
    for (Token t = tokens_.peek(); !ends_expression(t); t = tokens_.peek())
      if (floating_at(t)) return true;
    return false;
  }

 private:
  // Examines the element at `t` and moves past it.
  bool floating_at(Token t) {
    switch (t) {
      case '.': case '[': case '#': case '!': case '^': return true;
      case '\\': if (optimize_) return true; break;
      case '/': if (!optimize_) return true; break;
      case token::kQuote: pass_string(tokens_); return false;
      case token::kOpenParen:
        if (!optimize_) return true;
        pass_group(tokens_);  // compiled with a scan of its own
        return false;
      case '&': read_integer_constant(tokens_); return false;
      default: break;
    }
    if (is_digit_token(t)) return decimal_is_floating();
    if (is_letter_token(t)) return name_is_floating();
    if ((program::keyword_flags(t) & program::keyword_flag::kFloatingValue) != 0) return true;
    if (t == kFn) {
      tokens_.next();
      return is_letter_token(tokens_.peek()) && name_is_floating();
    }
    if (is_keyword(t)) {
      // A function's arguments get their own modes; MEM's segment word (and the array
      // name after MEM ARR) is no variable.
      Token after = tokens_.next();
      if (after == token::kOpenParen) pass_group(tokens_);
      else if (t == kMem)
        while (is_name_token(after) || after == kArr || after == kBcd || after == kStr || after == '%' ||
               after == '&' || after == '!' || after == '#' || after == '$')
          after = tokens_.next();
      return false;
    }
    tokens_.next();
    return false;
  }

  bool decimal_is_floating() {
    const IntegerConstant constant = read_integer_constant(tokens_);
    const Token after = tokens_.peek();
    if (after < 0x80 && ((after & 0x5F) == 'D' || (after & 0x5F) == 'E')) return true;  // an exponent
    return constant.magnitude > (optimize_ ? 0xFFFFu : 0x7FFFu);
  }

  bool name_is_floating() {
    const Name name = c_.symbols->read_name();
    if (name.is_array()) pass_group(tokens_);
    return is_floating_type(name.type());
  }

  Compilation& c_;
  TokenReader& tokens_;
  bool optimize_;
};

}  // namespace

void pass_group(TokenReader& tokens) {
  int depth = 0;
  do {
    const Token t = tokens.peek();
    if (t == token::kEndOfLine) return;
    if (t == token::kQuote) {
      pass_string(tokens);
      continue;
    }
    if (t == token::kOpenParen) ++depth;
    if (t == token::kCloseParen) --depth;
    tokens.next();
  } while (depth > 0);
}

ExpressionMode scan_expression_mode(Compilation& c) {
  const std::size_t start = c.tokens->position();
  const bool floating = Scan(c).needs_floating();
  c.tokens->seek(start);
  return floating ? ExpressionMode::kFloating : ExpressionMode::kInteger;
}

}  // namespace torvik::compiler
