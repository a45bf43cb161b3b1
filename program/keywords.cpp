#include "program/keywords.h"

namespace torvik::program {
namespace {

using Group = std::span<const std::string_view>;

// Statements, dispatched by the compiler's statement table.
constexpr std::string_view kStatements[] = {
    "LONG", "FOR", "COLOR", "PLOT", "CLS", "XELSE", "RANDOMIZE", "NEXT", "DATA", "INPUT",
    "DIM", "READ", "LET", "GOTO", "RUN", "IF", "RESTORE", "GOSUB", "RETURN", "STOP", "ELSE",
    "TRON", "TROFF", "DEFSTR", "DEFINT", "DEFSNG", "DEFDBL", "FILL", "SWAP", "SOUND", "END",
    "OUT", "ON", "OPEN", "ROUTE", "RATIO", "CIRCLE", "CLOSE", "MACHLG", "LOCATE", "WIDTH",
    "KILL", "BOX", "RECORD", "CALL", "MODE", "LPRINT", "DEF", "POKE", "PRINT", "WRITE", "DO",
    "UNTIL", "DELAY", "RENAME", "CLEAR", "WHILE", "WEND", "BLOAD", "BSAVE", "SELECT", "CASE",
    "PALETTE", "COORDINATE", "GET", "PUT", "WAIT", "CHDIR", "RANDOM", "PAINT", "RESET",
    "SHELL", "SYSTEM", "COMMON", "TAPU&VOX", "NAME", "MKDIR", "RMDIR", "KEY", "COM", "BEEP",
    "FILES", "TFORMAT", "VIEW", "CURSOR"};
// Words that start statements of their own and are functions too.
constexpr std::string_view kStatementFunctions[] = {"PAGE", "INDEXF", "LINE", "FN",
                                                    "USR", "ERROR", "SCREEN"};
constexpr std::string_view kFunctions[] = {
    "VARPTR", "INSTR", "POINT", "MEM", "NOT", "MAYBE", "PEEK", "EOF", "FCB", "CSRLIN",
    "SCREEN", "FRE", "TIMER", "CARDTYPE", "VARSEG", "COMBUFF"};
constexpr std::string_view kNumericFunctions[] = {
    "FRAC", "FIX", "LEN", "VAL", "ASC", "SGN", "INT", "ABS", "INP", "POS", "SQR", "RND", "LOG",
    "EXP", "COS", "SIN", "TAN", "ATN", "CVI", "CVB", "MOUSE", "REC", "LOC", "LOF", "CINT"};
constexpr std::string_view kStringFunctions[] = {
    "PSTR$", "MKI$", "MKB$", "CHR$", "HEX$", "OCT$", "BIN$", "UNS$", "STR$", "INDEX$",
    "ERRMSG$", "TIME$", "DATE$", "INKEY$", "LEFT$", "RIGHT$", "MID$", "STRING$", "SPACE$",
    "UCASE$", "COMMAND$", "PATH$"};
// Operators and secondary words.
constexpr std::string_view kOperators[] = {
    "SPC", "USING", "TAB", "WORD", "TO", "THEN", "STEP", "AND", "OR", "XOR", "MOD", "REM",
    "'", "SEG", "BCD", "STR", "ARR", "WINDOW", "PSET", "PRESET", "AS", "OFF", "IS"};

constexpr std::array<Group, 6> kGroups = {Group(kStatements),       Group(kStatementFunctions),
                                          Group(kFunctions),        Group(kNumericFunctions),
                                          Group(kStringFunctions),  Group(kOperators)};

}  // namespace

std::span<const std::string_view> keyword_group(std::size_t group_number) {
  return group_number < kGroups.size() ? kGroups[group_number] : Group{};
}

std::optional<std::string_view> keyword_text(Token token) {
  const std::uint8_t group_byte = token >> 8;
  const std::uint8_t index = token & 0xFF;
  if (!is_group_byte(group_byte)) return std::nullopt;
  const Group group = kGroups[(group_byte - 0x80) / 2];
  if (index >= group.size()) return std::nullopt;
  return group[index];
}

std::vector<std::uint8_t> keyword_table_bytes() {
  std::vector<std::uint8_t> bytes;
  for (const Group group : kGroups) {
    for (const std::string_view word : group) {
      bytes.push_back(static_cast<std::uint8_t>(word.size()));
      bytes.insert(bytes.end(), word.begin(), word.end());
    }
    bytes.push_back(0);
  }
  return bytes;
}

}  // namespace torvik::program
