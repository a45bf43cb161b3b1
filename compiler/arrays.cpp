#include "compiler/arrays.h"

#include "compiler/emitter.h"
#include "compiler/expressions.h"
#include "compiler/token_reader.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

namespace code = runtime::code;

// A JAE from here back to `target`: short when it reaches, else JB over a near JMP. Returns
// the address a later test may jump to with the same flags.
std::uint16_t emit_jae_back(Emitter& emit, std::uint16_t target) {
  const int short_distance = int(target) - int(emit.here() + 2);
  if (short_distance >= -128) {
    const std::uint16_t at = emit.here();
    emit.emit_byte(0x73);
    emit.emit_byte(std::uint8_t(short_distance));
    return at;
  }
  emit.emit_byte(0x72);  // JB +3
  emit.emit_byte(0x03);
  const std::uint16_t at = emit.here();
  emit.emit_jump(target);
  return at;
}

// The subscripts at "(" become the element's byte offset from the array's start in AX.
void address_element(Compilation& c, std::uint16_t entry) {
  Emitter& emit = *c.emit;
  TokenReader& tokens = *c.tokens;
  const ArrayShape shape = c.symbols->array_shape(entry);
  if (shape.huge) throw CompileError{Message::kSyntax};  // 32-bit indexing: not built yet
  const bool test_bounds = c.options.test_array_bounds;

  std::uint16_t previous_test = 0;
  if (test_bounds) {
    emit.emit_byte(0xEB);  // JMP SHORT over the shared exit
    emit.emit_byte(0x03);
    previous_test = emit.here();
    emit.emit_jump(code::ArrayBoundsError);
  }
  for (std::size_t d = 0; d < shape.extents.size(); ++d) {
    const std::uint16_t extent = shape.extents[d];
    if (d == 0) {
      tokens.next();  // past "("
    } else {
      emit.scale(extent);
      emit.push(Reg::kAx);
      tokens.expect_comma();
    }
    c.expressions->integer_expression();
    if (c.options.array_base_one) emit.dec_ax();
    if (test_bounds) {
      emit.cmp_ax_imm(extent);
      previous_test = emit_jae_back(emit, previous_test);
    }
    if (d > 0) {
      if (test_bounds) {
        emit.fetch_left_operand();
        emit.emit_sequence(Sequence::kAddAxBx);
      } else {
        emit.add();
      }
    }
  }
  emit.scale(shape.element_size);
  tokens.expect_close_paren();
}

}  // namespace

Variable compile_variable_reference(Compilation& c) {
  const Variable v = c.symbols->lookup(c.symbols->read_name());
  if (v.is_array()) address_element(c, v.entry);
  return v;
}

Variable compile_variable_address(Compilation& c) {
  const Variable v = compile_variable_reference(c);
  if (v.is_array()) {
    if (v.is_integer()) c.emit->add_ax_imm(v.address);
    else c.emit->mov_imm(Reg::kDx, v.address);
  }
  return v;
}

}  // namespace torvik::compiler
