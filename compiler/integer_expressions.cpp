/*
 * Recursive descent over the precedence levels, emitting code while it parses and building no
 * tree. A binary level compiles its left operand into AX, pushes it, compiles the right one
 * through the next tighter level and then emits the operation, so pending operands live on the
 * stack of the generated code. Stores keep to the same use of AX and save an element's offset
 * while the value is computed.
 */
#include "compiler/integer_expressions.h"

#include <optional>

#include "compiler/arrays.h"
#include "compiler/emitter.h"
#include "compiler/expressions.h"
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

// The precedence levels, lowest first; each leaves its value in AX.
class IntegerLevels {
 public:
  explicit IntegerLevels(Compilation& c) : c_(c), tokens_(*c.tokens), emit_(*c.emit) {}

  // Level 1: AND, OR, XOR, left to right.
  void logical() {
    relational();
    // The three operators share one level, so A OR B AND C groups as (A OR B) AND C.
    for (Token t = tokens_.peek(); t == kAnd || t == kOr || t == kXor; t = tokens_.peek()) {
      emit_.push(Reg::kAx);
      tokens_.next();
      relational();
      if (t == kAnd) emit_.bitwise_and();
      else if (t == kOr) emit_.bitwise_or();
      else emit_.bitwise_xor();
    }
  }

 private:
  // Level 2: the relations, and the shifts (BX shifted by AX) in the run-time.
  void relational() {
    additive();
    // There is no next() in this loop because relational_operator itself moves past the operator
    // it reports. Results chain: A<B<C compares the outcome of A<B with C.
    for (std::optional<Relation> relation = c_.expressions->relational_operator(); relation;
         relation = c_.expressions->relational_operator()) {
      emit_.push(Reg::kAx);
      additive();
      if (is_shift(*relation)) {
        // The shift count is already in AX, so the pushed value only has to come back into BX for
        // the routine.
        emit_.fetch_left_operand();
        emit_.emit_call(*relation == Relation::kShiftLeft ? code::IntegerShiftLeft : code::IntegerShiftRight);
      } else {
        emit_.compare(*relation);
      }
    }
  }

  // Level 3: + and -.
  void additive() {
    multiplicative();
    // Looping instead of recursing on the right keeps the grouping to the left: 10-3-2 pushes 10,
    // subtracts 3, pushes 7 and subtracts 2, giving 5.
    for (Token t = tokens_.peek(); t == '+' || t == '-'; t = tokens_.peek()) {
      emit_.push(Reg::kAx);
      tokens_.next();
      multiplicative();
      if (t == '+') emit_.add();
      else emit_.subtract();
    }
  }

  // Level 4: *, / and \ (both the integer quotient in integer mode), MOD.
  void multiplicative() {
    power();
    for (Token t = tokens_.peek(); t == '*' || t == '/' || t == '\\' || t == kMod; t = tokens_.peek()) {
      emit_.push(Reg::kAx);
      tokens_.next();
      power();
      if (t == '*') emit_.multiply();
      else if (t == kMod) emit_.modulo();
      else emit_.divide();
    }
  }

  // Level 5: the power operator always makes its expression floating (the type scan).
  void power() {
    primary();
    const Token t = tokens_.peek();
    // An expression with a power should never reach integer mode, so either token is refused here
    // instead of compiled.
    if (t == '^' || t == '[') fail(Message::kSyntax);
  }

  // Level 6: constants, variables, parentheses, unary minus and plus, keyword functions.
  void primary() {
    const Token t = tokens_.peek();
    if (t == '-' || t == '+') {
      const Token after = tokens_.next();
      if (t == '+') {
        // A plus sign is accepted before a literal but not before a variable or parenthesis: +A%
        // is "Syntax".
        if (!is_digit_token(after) && after != '&') fail(Message::kSyntax);
        return constant(false);
      }
      if (is_digit_token(after)) return constant(true);  // part of the literal
      // The recursion lets signs stack up: --5 loads -5 and then negates it to 5.
      primary();
      emit_.emit_sequence(Sequence::kNegAx);
      return;
    }
    if (is_digit_token(t) || t == '&') return constant(false);
    if (t == token::kOpenParen) return c_.expressions->parenthesised();
    if (is_letter_token(t)) return variable_load();
    compile_shared_primary(c_);
  }

  void constant(bool negative) {
    const IntegerConstant constant = read_integer_constant(tokens_);
    if (constant.digits == 0) fail(Message::kSyntax);  // "&" without a digit
    if (tokens_.peek() == '%') tokens_.next();
    // The negation is done at compile time and wraps in 16 bits: -5 loads FFFBh and -32768 loads
    // 8000h.
    emit_.mov_imm(Reg::kAx, negative ? std::uint16_t(-constant.value) : constant.value);
  }

  void variable_load() {
    const Name name = c_.symbols->peek_name();
    // A string has no integer value of its own, so its name is handed over as the start of a
    // comparison.
    if (name.type() == VarType::kString) return compile_string_comparison(c_);
    if (!is_integer_type(name.type())) fail(Message::kSyntax);  // the type scan made the expression floating
    const Variable v = compile_variable_reference(c_);
    if (v.is_array()) {
      // The reference left the element's offset in AX, which the loaded value is about to replace;
      // the load takes the offset from SI.
      emit_.xchg_ax(Reg::kSi);
      emit_.emit_sequence(Sequence::kLoadElement, {v.address});
    } else {
      emit_.mov_ax_mem(v.address);
    }
  }

  Compilation& c_;
  TokenReader& tokens_;
  Emitter& emit_;
};

}  // namespace

void compile_integer_mode_expression(Compilation& c) { IntegerLevels(c).logical(); }

// For an element the offset is pushed first, since `value` overwrites AX. The code that `value`
// emits must leave the stack balanced, or the offset fetched afterwards would be the wrong word. A
// simple variable has nothing to save.
void compile_integer_store(Compilation& c, const Variable& v, const std::function<void()>& value) {
  Emitter& emit = *c.emit;
  if (v.is_array()) {
    emit.push(Reg::kAx);
    value();
    emit.fetch_element_offset();
    emit.store_integer_element(v.address);
  } else {
    value();
    emit.store_integer(v.address);
  }
}

void compile_integer_assignment(Compilation& c, const Variable& v) {
  compile_integer_store(c, v, [&] { c.expressions->next_integer_expression(); });
}

}  // namespace torvik::compiler
