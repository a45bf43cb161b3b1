/*
 * Turns an expression into run-time calls by recursive descent, one method of FloatingLevels per
 * precedence level, each calling the next tighter level for its operands. Code is emitted as the
 * tokens are read, with no tree in between: a left operand is pushed before the code of the right
 * one, which then uses the same accumulator. Parentheses, string comparisons and keyword functions
 * go to other parts of the compiler that share the Compilation. The store functions wrap such a
 * value, keeping an element's address on the stack while it is computed.
 */
#include "compiler/floating_expressions.h"

#include <bit>
#include <optional>
#include <string>

#include "compiler/arrays.h"
#include "compiler/emitter.h"
#include "compiler/expressions.h"
#include "compiler/float_constant.h"
#include "compiler/integer_constant.h"
#include "compiler/keyword_token.h"
#include "compiler/numeric_primaries.h"
#include "compiler/string_comparison.h"
#include "compiler/token_classes.h"
#include "compiler/token_reader.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

namespace code = runtime::code;

const Token kAnd = keyword_token("AND");
const Token kOr = keyword_token("OR");
const Token kXor = keyword_token("XOR");
const Token kMod = keyword_token("MOD");

// Without the t < 0x80 test the mask would also drop bit 80h, and a token C5h would pass for 'E'
// (45h).
bool is_exponent_letter(Token t) { return t < 0x80 && ((t & 0x5F) == 'E' || (t & 0x5F) == 'D'); }

// The routine of a relation or shift: B left, A right, the result in A.
std::uint16_t relation_routine(Relation relation) {
  switch (relation) {
    case Relation::kLess: return code::FloatLess;
    case Relation::kEqual: return code::FloatEqual;
    case Relation::kLessEqual: return code::FloatLessEqual;
    case Relation::kGreater: return code::FloatGreater;
    case Relation::kNotEqual: return code::FloatNotEqual;
    case Relation::kGreaterEqual: return code::FloatGreaterEqual;
    case Relation::kShiftLeft: return code::FloatShiftLeft;
    case Relation::kShiftRight: return code::FloatShiftRight;
  }
  fail(Message::kSyntax);
}

// The precedence levels, lowest first; each leaves its value in the accumulator.
class FloatingLevels {
 public:
  explicit FloatingLevels(Compilation& c) : c_(c), tokens_(*c.tokens), emit_(*c.emit) {}

  // Level 1: AND, OR, XOR, left to right, on the operands truncated to integers.
  void logical() {
    relational();
    for (Token t = tokens_.peek(); t == kAnd || t == kOr || t == kXor; t = tokens_.peek()) {
      emit_.emit_call(code::PushFloat);
      tokens_.next();
      relational();
      operate(t == kAnd ? code::FloatAnd : t == kOr ? code::FloatOr : code::FloatXor);
    }
  }

 private:
  // The right operand is in A, the left one on the stack: B = left, then the operation.
  void operate(std::uint16_t routine) {
    emit_.emit_call(code::PopFloatB);
    emit_.emit_call(routine);
  }

  // Level 2: the relations (-1.0 or 0.0) and the shifts.
  void relational() {
    additive();
    // relational_operator() has already moved past the operator when it returns one, hence no
    // tokens_.next() here. Relations chain from the left: 3>2>1 is (3>2)>1, so -1>1, which is 0.
    for (std::optional<Relation> relation = c_.expressions->relational_operator(); relation;
         relation = c_.expressions->relational_operator()) {
      emit_.emit_call(code::PushFloat);
      additive();
      operate(relation_routine(*relation));
    }
  }

  // Level 3: + and -, whose routines take the left operand off the stack themselves.
  void additive() {
    multiplicative();
    for (Token t = tokens_.peek(); t == '+' || t == '-'; t = tokens_.peek()) {
      emit_.emit_call(code::PushFloat);
      tokens_.next();
      multiplicative();
      // Not through operate(): its PopFloatB would take the left operand off the stack before a
      // routine that takes it off itself.
      emit_.emit_call(t == '+' ? code::FloatAdd : code::FloatSubtract);
    }
  }

  // Level 4: *, / and \ (both the floating quotient), MOD.
  void multiplicative() {
    power();
    for (Token t = tokens_.peek(); t == '*' || t == '/' || t == '\\' || t == kMod; t = tokens_.peek()) {
      emit_.emit_call(code::PushFloat);
      tokens_.next();
      power();
      operate(t == '*' ? code::FloatMultiply : t == kMod ? code::FloatModulo : code::FloatDivide);
    }
  }

  // Level 5: ^ and [, the power, left to right.
  void power() {
    // Both operands are primaries, and a sign belongs to the primary, so -2^2 is (-2)^2 = 4, while
    // 2^3^2 is (2^3)^2 = 64.
    primary();
    for (Token t = tokens_.peek(); t == '^' || t == '['; t = tokens_.peek()) {
      emit_.emit_call(code::PushFloat);
      tokens_.next();
      primary();
      operate(code::FloatPower);
    }
  }

  // Level 6: constants, variables, parentheses, unary minus and plus, keyword functions.
  void primary() {
    const Token t = tokens_.peek();
    if (t == '-' || t == '+') {
      const Token after = tokens_.next();
      const bool number = is_digit_token(after) || after == '.';
      if (t == '+') {
        // A plus is accepted before a number or an "&" form; before a variable, a parenthesis or a
        // function it is a syntax error.
        if (!number && after != '&') fail(Message::kSyntax);
        return constant(false);
      }
      if (number) return constant(true);  // part of the literal
      // A minus before an "&" form also comes here: -&H10 loads 16 and negates it at run time,
      // while -16% is negated at compile time.
      primary();
      emit_.emit_call(code::FloatNegate);
      return;
    }
    if (is_digit_token(t) || t == '.' || t == '&') return constant(false);
    // The group chooses its own mode: with integer optimisation, (7/2) in B#=(7/2) is the integer
    // quotient 3, converted afterwards.
    if (t == token::kOpenParen) return c_.expressions->parenthesised();
    if (is_letter_token(t)) return variable_load();
    compile_shared_primary(c_);
  }

  // A number: "&" forms and numbers with "%" are integers, converted; any other is read as
  // the run-time reads floating text, token by token (blanks between them skipped).
  void constant(bool negative) {
    // Kept because the kind of number shows after its digits: for 5% they have been read by the
    // time the "%" appears, and integer_constant() goes back to read them again.
    const std::size_t start = tokens_.position();
    std::string text;
    bool floating_form = false;
    if (tokens_.peek() != '&') {
      for (Token t = tokens_.peek(); is_digit_token(t) || t == '.'; t = tokens_.next()) {
        text += char(t);
        floating_form = floating_form || t == '.';
      }
      if (is_exponent_letter(tokens_.peek())) {
        floating_form = true;
        text += 'E';
        Token t = tokens_.next();
        if (t == '+' || t == '-') {
          text += char(t);
          t = tokens_.next();
        }
        for (; is_digit_token(t); t = tokens_.next()) text += char(t);
      }
    }
    if (tokens_.peek() == '#' || tokens_.peek() == '!') {
      tokens_.next();
    } else if (!floating_form) {
      // Empty text means an "&" form. A plain 40000 goes on to the floating reader and keeps its
      // value, which a signed 16-bit integer could not hold.
      if (tokens_.peek() == '%' || text.empty()) return integer_constant(start, negative);
    }
    const double value =
        read_float_constant(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())).value;
    emit_floating_constant(c_, negative ? -value : value);
  }

  void integer_constant(std::size_t start, bool negative) {
    tokens_.seek(start);
    const IntegerConstant constant = read_integer_constant(tokens_);
    if (constant.digits == 0) fail(Message::kSyntax);  // "&" without a digit
    if (tokens_.peek() == '%') tokens_.next();
    // The negation wraps to 16 bits: -5% is loaded as FFFBh.
    emit_.mov_imm(Reg::kAx, negative ? std::uint16_t(-constant.value) : constant.value);
    emit_.emit_call(code::IntegerToFloat);
  }

  void variable_load() {
    const Name name = c_.symbols->peek_name();
    if (name.type() == VarType::kString) return compile_string_comparison(c_);
    const Variable v = compile_variable_address(c_);
    const bool single = v.type() == VarType::kSingle;
    if (v.is_integer()) {
      if (v.is_array()) {
        emit_.xchg_ax(Reg::kSi);
        emit_.emit_sequence(Sequence::kLoadElement, {v.address});
      } else {
        emit_.mov_ax_mem(v.address);
      }
      emit_.emit_call(code::IntegerToFloat);
    } else if (v.is_array()) {
      // An element's offset and paragraph are in registers by now, left there by
      // compile_variable_address; a plain variable still needs its address loaded.
      emit_.emit_call(single ? code::LoadSingleElement : code::LoadDoubleElement);
    } else {
      emit_.mov_imm(Reg::kAx, v.address);
      emit_.emit_call(single ? code::LoadSingle : code::LoadDouble);
    }
  }

  Compilation& c_;
  TokenReader& tokens_;
  Emitter& emit_;
};

}  // namespace

void compile_floating_mode_expression(Compilation& c) { FloatingLevels(c).logical(); }

void emit_floating_constant(Compilation& c, double value) {
  // Also true for -0.0, so "-0" loads a zero without a sign.
  if (value == 0) return c.emit->emit_call(code::LoadZero);
  c.emit->emit_call(code::LoadInlineDouble);
  const auto bits = std::bit_cast<std::uint64_t>(value);
  // The bytes must follow the CALL directly, lowest word first: 1.5 is 3FF8000000000000h, emitted
  // as three zero words and then 3FF8h.
  for (int word = 0; word < 4; ++word) c.emit->emit_word(std::uint16_t(bits >> (16 * word)));
}

void compile_floating_assignment(Compilation& c, const Variable& v) {
  compile_floating_store(c, v, [&] { c.expressions->next_float_expression(); });
}

void compile_floating_store(Compilation& c, const Variable& v, const std::function<void()>& value) {
  Emitter& emit = *c.emit;
  const bool single = v.type() == VarType::kSingle;
  if (!v.is_array()) {
    value();
    emit.mov_imm(Reg::kDi, v.address);
    emit.emit_call(single ? code::StoreSingle : code::StoreDouble);
    return;
  }
  // Computing the value may overwrite AX and DX, so the element's address waits on the stack. The
  // pops undo the pushes in reverse, the offset going straight into DI for the store. For an array
  // that is not huge, DX is a compile-time constant and is loaded afterwards instead.
  if (v.huge) emit.push(Reg::kDx);
  emit.push(Reg::kAx);
  value();
  emit.pop(Reg::kDi);
  if (v.huge) emit.pop(Reg::kDx);
  else emit.mov_imm(Reg::kDx, v.address);
  emit.emit_call(single ? code::StoreSingleElement : code::StoreDoubleElement);
}

}  // namespace torvik::compiler
