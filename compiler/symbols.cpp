#include "compiler/symbols.h"

namespace torvik::compiler {

namespace {
[[noreturn]] void not_built() { throw CompileError{Message::kSyntax}; }
}  // namespace

SymbolTable::SymbolTable(Compilation& compilation) : c_(compilation) { reset(); }

void SymbolTable::reset() {
  default_types_.fill(VarType(c_.options.default_type));
  string_slot_ = kDefaultStringSlot;
  saved_string_slot_ = 0;
  index_area_size_ = 1024;
  marks_ = {std::uint16_t(kFirstFileControlBlock + kFileControlBlockSize * c_.options.file_buffers), 0, 0,
            0};
}

Name SymbolTable::read_name() { not_built(); }
Name SymbolTable::peek_name() { not_built(); }
Variable SymbolTable::lookup_variable() { not_built(); }
Variable SymbolTable::lookup_existing_variable() { not_built(); }
Variable SymbolTable::lookup_and_address() { not_built(); }
void SymbolTable::dimension_list() { not_built(); }
void SymbolTable::default_type_list(VarType) { not_built(); }
VarType SymbolTable::default_type(char letter) const {
  return default_types_[std::size_t((letter & 0x5F) - 'A') % default_types_.size()];
}
void SymbolTable::forget_statement_state() {
  if (saved_string_slot_ != 0) string_slot_ = saved_string_slot_;
  saved_string_slot_ = 0;
}
std::uint16_t SymbolTable::find(const Name&) const { return 0; }

void compile_dim(Compilation&) { not_built(); }
void compile_defstr(Compilation&) { not_built(); }
void compile_defint(Compilation&) { not_built(); }
void compile_defsng(Compilation&) { not_built(); }
void compile_defdbl(Compilation&) { not_built(); }
void compile_def(Compilation&) { not_built(); }
void compile_clear(Compilation&) { not_built(); }
void compile_swap(Compilation&) { not_built(); }

}  // namespace torvik::compiler
