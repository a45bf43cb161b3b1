#include "compiler/varptr.h"

#include "compiler/arrays.h"
#include "compiler/emitter.h"
#include "compiler/symbols.h"
#include "compiler/token_reader.h"
#include "runtime/runtime_symbols.h"

namespace torvik::compiler {
namespace {

namespace code = runtime::code;

// The address routine of v's area: integer and "&" variables and arrays are in the data
// segment, other arrays in the ArrayArea (DX = the element's paragraph).
std::uint16_t address_routine(const Variable& v) {
  if (v.is_integer()) return code::VariableAddressLowData;
  if (v.is_array()) return code::VariableAddressArray;
  return v.is_string() ? code::VariableAddressString : code::VariableAddressFloat;
}

}  // namespace

void compile_varptr(Compilation& c) {
  c.tokens->next_expect_open_paren();
  const Variable v = compile_variable_address(c);
  c.tokens->expect_close_paren();
  if (!v.is_array()) c.emit->mov_imm(Reg::kAx, v.address);
  c.emit->emit_call(address_routine(v));
}

}  // namespace torvik::compiler
