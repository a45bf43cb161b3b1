#include "compiler/statement_table.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/blocks.h"
#include "compiler/control_flow.h"
#include "compiler/data_table.h"
#include "compiler/declarations.h"
#include "compiler/disk_statements.h"
#include "compiler/error_status.h"
#include "compiler/expressions.h"
#include "compiler/file_statements.h"
#include "compiler/for_next.h"
#include "compiler/graphics_statements.h"
#include "compiler/index_statements.h"
#include "compiler/input_statements.h"
#include "compiler/keyword_token.h"
#include "compiler/mouse_statements.h"
#include "compiler/print_statement.h"
#include "compiler/randomize_statement.h"
#include "compiler/read_statements.h"
#include "compiler/screen_statements.h"
#include "compiler/record_statements.h"
#include "compiler/select_case.h"
#include "compiler/serial_statements.h"
#include "compiler/sound_statements.h"
#include "compiler/string_statements.h"
#include "compiler/system_statements.h"
#include "compiler/token_reader.h"
#include "compiler/traps.h"
#include "compiler/user_functions.h"

namespace torvik::compiler {
namespace {

// A statement compiler and the keyword (group byte and text) that starts its statement.
struct Entry {
  std::uint8_t group_byte;
  std::string_view keyword;
  StatementCompiler compile;
};

inline constexpr std::uint8_t kStatements = 0x80;
inline constexpr std::uint8_t kStatementFunctions = 0x82;
inline constexpr std::uint8_t kNumericFunctions = 0x86;
inline constexpr std::uint8_t kStringFunctions = 0x88;

// Each statement compiler is entered here once; a statement without an entry is "Syntax".
const Entry kEntries[] = {
    {kStatements, "DATA", compile_data},
    {kStatements, "READ", compile_read},
    {kStatements, "RESTORE", compile_restore},
    {kStatements, "INPUT", compile_input},
    {kStatements, "GOTO", compile_goto},
    {kStatements, "GOSUB", compile_gosub},
    {kStatements, "RETURN", compile_return},
    {kStatements, "IF", compile_if},
    {kStatements, "ELSE", compile_else},
    {kStatements, "ON", compile_on},
    {kStatements, "END", compile_end},
    {kStatements, "SYSTEM", compile_end},
    {kStatements, "STOP", compile_stop},
    {kStatements, "RUN", compile_run},
    {kStatements, "FOR", compile_for},
    {kStatements, "NEXT", compile_next},
    {kStatements, "TRON", compile_tron},
    {kStatements, "TROFF", compile_troff},
    {kStatements, "PRINT", compile_print},
    {kStatements, "LPRINT", compile_lprint},
    {kStatements, "LET", compile_let},
    {kStatements, "DIM", compile_dim},
    {kStatements, "COMMON", compile_dim},
    {kStatements, "DEFSTR", compile_defstr},
    {kStatements, "DEFINT", compile_defint},
    {kStatements, "DEFSNG", compile_defsng},
    {kStatements, "DEFDBL", compile_defdbl},
    {kStatements, "DEF", compile_def},
    {kStatements, "CLEAR", compile_clear},
    {kStatements, "SWAP", compile_swap},
    {kStatements, "RANDOMIZE", compile_randomize},
    {kStatements, "RANDOM", compile_randomize},
    {kStatements, "SOUND", compile_sound},
    {kStatements, "BEEP", compile_beep},
    {kStatements, "DELAY", compile_delay},
    {kStatements, "LONG", compile_long},
    {kStatements, "XELSE", compile_xelse},
    {kStatements, "WHILE", compile_while},
    {kStatements, "WEND", compile_wend},
    {kStatements, "DO", compile_do},
    {kStatements, "UNTIL", compile_until},
    {kStatements, "SELECT", compile_select},
    {kStatements, "CASE", compile_case},
    {kStatements, "CLS", compile_cls},
    {kStatements, "COLOR", compile_color},
    {kStatements, "MODE", compile_mode},
    {kStatements, "LOCATE", compile_locate},
    {kStatements, "WIDTH", compile_width},
    {kStatements, "VIEW", compile_view},
    {kStatements, "TFORMAT", compile_tformat},
    {kStatements, "PALETTE", compile_palette},
    {kStatements, "PLOT", compile_plot},
    {kStatements, "BOX", compile_box},
    {kStatements, "CIRCLE", compile_circle},
    {kStatements, "FILL", compile_fill},
    {kStatements, "PAINT", compile_paint},
    {kStatements, "COORDINATE", compile_coordinate},
    {kStatements, "RATIO", compile_ratio},
    {kStatements, "GET", compile_get},
    {kStatements, "PUT", compile_put},
    {kStatements, "POKE", compile_poke},
    {kStatements, "OUT", compile_out},
    {kStatements, "WAIT", compile_wait},
    {kStatements, "CALL", compile_call},
    {kStatements, "MACHLG", compile_machlg},
    {kStatements, "SHELL", compile_shell},
    {kStatements, "FILES", compile_files},
    {kStatements, "CURSOR", compile_cursor},
    {kNumericFunctions, "MOUSE", compile_mouse_statement},
    {kStatementFunctions, "USR", compile_usr_statement},
    {kStatements, "OPEN", compile_open},
    {kStatements, "CLOSE", compile_close},
    {kStatements, "COM", compile_com},
    {kStatements, "RESET", compile_close},
    {kStatements, "KILL", compile_kill},
    {kStatements, "NAME", compile_rename},
    {kStatements, "RENAME", compile_rename},
    {kStatements, "CHDIR", compile_directory},
    {kStatements, "MKDIR", compile_directory},
    {kStatements, "RMDIR", compile_directory},
    {kStatements, "BLOAD", compile_bload},
    {kStatements, "BSAVE", compile_bsave},
    {kStatements, "ROUTE", compile_route},
    {kStatements, "WRITE", compile_write},
    {kStatements, "RECORD", compile_record},
    {kStatementFunctions, "FN", compile_fn_statement},
    {kStatementFunctions, "ERROR", compile_error_statement},
    {kStatementFunctions, "LINE", compile_line},
    {kStatementFunctions, "PAGE", compile_page},
    {kStatementFunctions, "SCREEN", compile_screen},
    {kStringFunctions, "MID$", compile_mid_statement},
    {kStringFunctions, "PSTR$", compile_pstr_statement},
    {kStringFunctions, "INDEX$", compile_index_statement},
    {kStringFunctions, "INKEY$", compile_key_trap_switch},
    {kStringFunctions, "TIME$", compile_time_setter},
    {kStringFunctions, "DATE$", compile_date_setter},
};

// The entry's token, which must lie in the entry's group.
program::Token entry_token(const Entry& entry) {
  const program::Token token = keyword_token(entry.keyword);
  if (token >> 8 != entry.group_byte) throw std::logic_error("statement table: " + std::string(entry.keyword));
  return token;
}

struct Tables {
  std::array<StatementCompiler, 256> statements{};
  std::array<StatementCompiler, 256> statement_functions{};
  // Tried before the tables: keywords of other groups, and FN.
  std::vector<std::pair<program::Token, StatementCompiler>> first;
};

const Tables& tables() {
  static const Tables built = [] {
    Tables t;
    for (const Entry& entry : kEntries) {
      const program::Token token = entry_token(entry);
      if (token == program::tokens::kFn || (entry.group_byte != kStatements && entry.group_byte != kStatementFunctions))
        t.first.emplace_back(token, entry.compile);
      else if (entry.group_byte == kStatements)
        t.statements[token & 0xFF] = entry.compile;
      else
        t.statement_functions[token & 0xFF] = entry.compile;
    }
    return t;
  }();
  return built;
}

}  // namespace

StatementCompiler statement_compiler(program::Token token) {
  const Tables& t = tables();
  for (const auto& [first_token, compile] : t.first)
    if (first_token == token) return compile;
  if (token == program::tokens::kFn) return nullptr;
  switch (token >> 8) {
    case kStatements: return t.statements[token & 0xFF];
    case kStatementFunctions: return t.statement_functions[token & 0xFF];
    default: return nullptr;
  }
}

void compile_statement(Compilation& c) {
  const Token first = c.tokens->peek();
  if (!is_keyword(first)) {
    c.expressions->assignment();
    return;
  }
  const StatementCompiler compile = statement_compiler(first);
  if (compile == nullptr) throw CompileError{Message::kSyntax};
  compile(c);
}

}  // namespace torvik::compiler
