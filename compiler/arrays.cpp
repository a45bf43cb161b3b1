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

// The 32-bit offset of a huge array's element: subscript d in AX goes into the run-time's
// index accumulator, which is then multiplied by the next extent (or by the element size
// after the last subscript).
void accumulate_huge_index(Emitter& emit, const ArrayShape& shape, std::size_t d) {
  const bool last = d + 1 == shape.extents.size();
  if (d > 0) emit.emit_call(code::IndexAdd);
  emit.mov_imm(Reg::kBx, last ? shape.element_size : shape.extents[d + 1]);
  if (d > 0) return emit.emit_call(code::IndexMultiply);
  emit.emit_call(last ? code::IndexStartProduct : code::IndexSetAndMultiply);
}

// The subscripts at "(" become the element's byte offset from the array's start in AX; for
// a huge array its address in the ArrayArea: DX = paragraph, AX = offset.
void address_element(Compilation& c, const Variable& v) {
  Emitter& emit = *c.emit;
  TokenReader& tokens = *c.tokens;
  const ArrayShape shape = c.symbols->array_shape(v.entry);
  const bool test_bounds = c.options.test_array_bounds;

  // An element of a huge array inside the subscripts of another one: the other's partial
  // offset in the run-time's index accumulator is kept on the stack meanwhile.
  const bool nested_huge = shape.huge && c.state.huge_index_depth > 0;
  if (nested_huge) {
    emit.push_mem(runtime::state::arrayIndexLow);
    emit.push_mem(runtime::state::arrayIndexHigh);
  }
  struct DepthScope {
    std::uint8_t& depth;
    bool huge;
    ~DepthScope() { depth = std::uint8_t(depth - (huge ? 1 : 0)); }
  } depth_scope{c.state.huge_index_depth, shape.huge};
  if (shape.huge) ++c.state.huge_index_depth;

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
      if (!shape.huge) {
        emit.scale(extent);
        emit.push(Reg::kAx);
      }
      tokens.expect_comma();
    }
    c.expressions->integer_expression();
    if (c.options.array_base_one) emit.dec_ax();
    if (test_bounds) {
      emit.cmp_ax_imm(extent);
      previous_test = emit_jae_back(emit, previous_test);
    }
    if (shape.huge) {
      accumulate_huge_index(emit, shape, d);
    } else if (d > 0) {
      if (test_bounds) {
        emit.fetch_left_operand();
        emit.emit_sequence(Sequence::kAddAxBx);
      } else {
        emit.add();
      }
    }
  }
  if (shape.huge) {
    emit.mov_imm(Reg::kCx, v.address);
    emit.emit_call(code::IndexSplit);
    if (nested_huge) {
      emit.pop_mem(runtime::state::arrayIndexHigh);
      emit.pop_mem(runtime::state::arrayIndexLow);
    }
  } else {
    emit.scale(shape.element_size);
  }
  tokens.expect_close_paren();
}

}  // namespace

Variable compile_variable_reference(Compilation& c) {
  const Variable v = c.symbols->lookup(c.symbols->read_name());
  if (v.is_array()) address_element(c, v);
  return v;
}

Variable compile_variable_address(Compilation& c) {
  const Variable v = compile_variable_reference(c);
  if (v.is_array() && !v.huge) {
    if (v.is_integer()) c.emit->add_ax_imm(v.address);
    else c.emit->mov_imm(Reg::kDx, v.address);
  }
  return v;
}

}  // namespace torvik::compiler
