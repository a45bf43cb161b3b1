#include "compiler/record_statements.h"

#include "compiler/arrays.h"
#include "compiler/emitter.h"
#include "compiler/expressions.h"
#include "compiler/file_statements.h"
#include "compiler/token_classes.h"
#include "compiler/token_reader.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

namespace code = runtime::code;

// The run-time's routines of one direction, by the place of the item.
struct BinaryRoutines {
  std::uint16_t data;            // integers and their arrays, in the data segment
  std::uint16_t floating;        // single and double variables in the FloatArea
  std::uint16_t element;         // single and double elements (DX = paragraph)
  std::uint16_t string;          // string variables in the StringArea
  std::uint16_t string_element;  // string elements (DX = paragraph)
};
constexpr BinaryRoutines kWrite = {code::WriteBinaryData, code::WriteBinaryFloat, code::WriteBinaryElement,
                                   code::WriteBinaryString, code::WriteBinaryStringElement};
constexpr BinaryRoutines kRead = {code::ReadBinaryData, code::ReadBinaryFloat, code::ReadBinaryElement,
                                  code::ReadBinaryString, code::ReadBinaryStringElement};

// One item: its address in SI (and DX), for a number CX = its bytes, for a string AX =
// the field length after ";" (SI and DX kept around that expression) and, when reading,
// CL = the longest string its slot holds; then the routine.
void binary_item(Compilation& c, const BinaryRoutines& routines) {
  Emitter& emit = *c.emit;
  const Variable v = compile_variable_address(c);
  if (!v.is_string()) {
    if (v.is_array())
      emit.xchg_ax(Reg::kSi);
    else
      emit.mov_imm(Reg::kSi, v.address);
    const VarType type = v.type();
    emit.mov_imm(Reg::kCx, v.is_integer() ? 2 : type == VarType::kSingle ? 4 : 8);
    emit.emit_call(v.is_integer() ? routines.data : v.is_array() ? routines.element : routines.floating);
    return;
  }
  c.tokens->expect(token::kSemicolon);
  if (v.is_array()) {
    emit.push(Reg::kAx);
    emit.push(Reg::kDx);
  }
  c.expressions->integer_expression();
  if (v.is_array()) {
    emit.pop(Reg::kDx);
    emit.pop(Reg::kSi);
  } else {
    emit.mov_imm(Reg::kSi, v.address);
  }
  if (&routines == &kRead) emit.mov_imm8(Reg8::kCl, std::uint8_t(v.slot_size - 1));
  emit.emit_call(v.is_array() ? routines.string_element : routines.string);
}

// At the "#": the file selected, then the items after the ",".
void binary_statement(Compilation& c, const BinaryRoutines& routines) {
  TokenReader& tokens = *c.tokens;
  compile_file_number(c);
  c.emit->emit_call(code::SelectFile);
  tokens.expect_comma();
  binary_item(c, routines);
  while (tokens.at_comma()) {
    tokens.next();
    binary_item(c, routines);
  }
  c.emit->emit_call(code::ReportFileError);
}

}  // namespace

void compile_write(Compilation& c) {
  c.tokens->next();
  if (c.tokens->peek() != '#') fail(Message::kSyntax);
  binary_statement(c, kWrite);
}

void compile_read_from_file(Compilation& c) { binary_statement(c, kRead); }

void compile_record(Compilation& c) {
  Emitter& emit = *c.emit;
  TokenReader& tokens = *c.tokens;
  tokens.next();
  compile_file_number(c);
  if (!tokens.at_comma()) {
    emit.xchg_ax(Reg::kDx);
    emit.emit_call(code::RecordFlush);
    return;
  }
  emit.push(Reg::kAx);
  tokens.next();
  // The record number in CX:AX: a floating one truncated to 32 bits, an integer one
  // unsigned.
  if (c.expressions->scan_mode() == ExpressionMode::kFloating) {
    c.expressions->expression_as(ExpressionMode::kFloating);
    emit.emit_call(code::FloatToInteger);
  } else {
    c.expressions->integer_expression();
    for (const std::uint8_t b : {0x31, 0xC9}) emit.emit_byte(b);  // XOR CX,CX
  }
  if (!tokens.at_comma()) {
    emit.pop(Reg::kDx);
    emit.emit_call(code::RecordPositionStart);
    return;
  }
  emit.push(Reg::kAx);
  emit.push(Reg::kCx);
  c.expressions->next_integer_expression();
  emit.pop(Reg::kCx);
  emit.pop(Reg::kBx);
  emit.pop(Reg::kDx);
  emit.emit_call(code::RecordPosition);
}

}  // namespace torvik::compiler
