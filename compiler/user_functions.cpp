#include "compiler/user_functions.h"

#include <vector>

#include "compiler/arrays.h"
#include "compiler/block_stack.h"
#include "compiler/blocks.h"
#include "compiler/emitter.h"
#include "compiler/expressions.h"
#include "compiler/literals.h"
#include "compiler/string_expressions.h"
#include "compiler/token_classes.h"
#include "compiler/token_reader.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

namespace code = runtime::code;

constexpr std::uint8_t kMovAxImm = 0xB8;
constexpr std::uint8_t kStringAccumulator = 0x09;

// FN at the current token: the name after it, made a function's name.
Name read_function_name(Compilation& c) {
  c.tokens->next();
  return function_name(c.symbols->read_name());
}

// The expression at the current token, compiled in `type` as an assignment to a variable
// of that type compiles it: integer and "&" into AX, single and double in floating mode
// into the floating accumulator, a string into the string accumulator.
void compile_value(Compilation& c, VarType type) {
  if (type == VarType::kString) return compile_string_expression(c);
  if (is_integer_type(type)) {
    c.expressions->integer_expression();
    return;
  }
  c.expressions->float_expression();
}

// A string argument: a literal, a string variable or an element, as DX:SI.
void compile_string_argument(Compilation& c) {
  Emitter& emit = *c.emit;
  const Token t = c.tokens->peek();
  if (t == token::kQuote) {
    emit.mov_imm(Reg::kSi, place_literal(c));
    emit.emit_byte(0x8C);  // MOV DX,CS
    emit.emit_byte(0xCA);
    return;
  }
  if (!is_letter_token(t) || c.symbols->peek_name().type() != VarType::kString) fail(Message::kTypeMismatch);
  const Variable v = compile_variable_address(c);
  if (v.is_array()) {
    emit.xchg_ax(Reg::kSi);
    emit.emit_byte(0x03);  // ADD DX,[ArrayArea segment]
    emit.emit_byte(0x16);
  } else {
    emit.mov_imm(Reg::kSi, v.address);
    emit.emit_byte(0x8B);  // MOV DX,[StringArea segment]
    emit.emit_byte(0x16);
  }
  emit.emit_word(v.is_array() ? runtime::state::arrayAreaSegment : runtime::state::stringAreaSegment);
}

// An argument for a parameter of `type`.
void compile_argument(Compilation& c, VarType type) {
  if (type == VarType::kString) return compile_string_argument(c);
  compile_value(c, type);
}

// An argument of `type`, compiled, onto the stack before the next one is compiled.
void push_argument(Emitter& emit, VarType type) {
  if (is_integer_type(type)) return emit.push(Reg::kAx);
  if (type == VarType::kString) {
    emit.push(Reg::kDx);
    return emit.push(Reg::kSi);
  }
  emit.emit_call(code::PushFloat);
}

// At a function's entry: an argument the caller pushed taken back into AX, the floating
// accumulator, or DX:SI.
void pop_argument(Emitter& emit, VarType type) {
  if (is_integer_type(type)) return emit.pop(Reg::kAx);
  if (type == VarType::kString) {
    emit.pop(Reg::kSi);
    return emit.pop(Reg::kDx);
  }
  emit.emit_call(code::PopFloatA);
}

void store_parameter(Emitter& emit, const Variable& parameter) {
  if (parameter.is_integer()) {
    emit.mov_mem_ax(parameter.address);
    return;
  }
  if (parameter.is_string()) {
    // Cut to the parameter's slot; the accumulator is left alone.
    emit.mov_imm(Reg::kDi, parameter.address);
    emit.mov_imm8(Reg8::kCl, std::uint8_t(parameter.slot_size - 1));
    emit.emit_call(code::StoreFarString);
    return;
  }
  emit.mov_imm(Reg::kDi, parameter.address);
  emit.emit_call(parameter.type() == VarType::kSingle ? code::StoreSingle : code::StoreDouble);
}

// DEF FN and LONG FN up to the end of the parameter list: the JMP over the function, the
// function's entry, and at the entry the code that stores the arguments. Returns the
// entry (the address after the JMP) and the function's header.
struct Definition {
  std::uint16_t entry;
  std::uint8_t header;
};
Definition compile_definition_head(Compilation& c) {
  Emitter& emit = *c.emit;
  TokenReader& tokens = *c.tokens;
  SymbolTable& symbols = *c.symbols;
  emit.emit_op_word(opcode::kJump, 0);
  const std::uint16_t entry = emit.here();
  emit.barrier();
  const Name name = read_function_name(c);
  if (symbols.find(name) != 0) fail(Message::kReDefinition);
  std::vector<Variable> parameters;
  std::vector<std::uint8_t> headers;
  if (tokens.peek() == token::kOpenParen) {
    do {
      tokens.next();  // past "(" or ","
      const Name parameter = symbols.read_name();
      if (parameter.is_array()) fail(Message::kSyntax);
      parameters.push_back(symbols.lookup(parameter));
      headers.push_back(parameter.header);
    } while (tokens.at_comma());
    tokens.expect_close_paren();
  }
  symbols.create_function(name, entry, headers);
  for (auto parameter = parameters.rbegin(); parameter != parameters.rend(); ++parameter) {
    if (parameter != parameters.rbegin()) pop_argument(emit, parameter->type());
    store_parameter(emit, *parameter);
  }
  return {entry, name.header};
}

// The end of a definition: its value in the function's type when "=" follows, the RET,
// and the JMP over the function pointed here.
void compile_definition_end(Compilation& c, const Definition& definition, bool value) {
  if (value) {
    c.tokens->expect(token::kEquals);
    compile_value(c, type_of_header(definition.header));
  }
  c.emit->ret();
  c.emit->set_jump_target(definition.entry, c.emit->here());
}

}  // namespace

VarType compile_function_call(Compilation& c) {
  Emitter& emit = *c.emit;
  TokenReader& tokens = *c.tokens;
  const std::optional<Function> function = c.symbols->find_function(read_function_name(c));
  if (!function) fail(Message::kDefinition);
  const std::vector<std::uint8_t>& parameters = function->parameters;
  // With more than one argument the function is jumped to, with the return address pushed first.
  const bool jumped_to = parameters.size() > 1;
  std::uint16_t return_address_operand = 0;
  if (jumped_to) {
    emit.emit_op_word(kMovAxImm, 0);
    return_address_operand = std::uint16_t(emit.here() - 2);
    emit.push(Reg::kAx);
  }
  if (parameters.empty()) {
    if (tokens.peek() == token::kOpenParen) fail(Message::kMismatch);
  } else {
    if (tokens.peek() != token::kOpenParen) fail(Message::kMismatch);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      if (i > 0) {
        if (!tokens.at_comma()) fail(Message::kMismatch);
        push_argument(emit, type_of_header(parameters[i - 1]));
      }
      tokens.next();  // past "(" or ","
      compile_argument(c, type_of_header(parameters[i]));
    }
    if (tokens.at_comma()) fail(Message::kMismatch);
    tokens.expect_close_paren();
  }
  if (jumped_to) {
    emit.emit_jump(function->address);
    c.state.set_word(return_address_operand, emit.here());
    emit.barrier();  // the function returns here
  } else {
    emit.emit_call(function->address);
  }
  return function->type();
}

void compile_def_fn(Compilation& c) { compile_definition_end(c, compile_definition_head(c), true); }

void compile_long(Compilation& c) {
  const Token form = c.tokens->next();
  if (form == program::tokens::kIf) return compile_long_if(c);
  if (form != program::tokens::kFn) fail(Message::kSyntax);
  const Definition definition = compile_definition_head(c);
  push_block(c, {definition.entry, definition.header}, block_kind::kLongFn);
}

void compile_end_fn(Compilation& c) {
  const auto [entry, header] = pop_block<2>(c, block_kind::kLongFn);
  const bool value = c.tokens->next() == token::kEquals;
  compile_definition_end(c, {entry, std::uint8_t(header)}, value);
}

void compile_fn_statement(Compilation& c) {
  // A string result is dropped: the accumulator emptied.
  if (compile_function_call(c) == VarType::kString)
    c.emit->emit_sequence(Sequence::kStoreByteImm, {kStringAccumulator, 0});
}

}  // namespace torvik::compiler
