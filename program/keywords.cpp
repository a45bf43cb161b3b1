/*
 * Holds the vocabulary as six constant arrays and answers lookups by token value. The text and
 * flag lookups both go through one bounds-checked step that splits a token into group and index,
 * while the stored form is written by walking the same arrays in order. An entry's position is
 * therefore its token's low byte: inserting, removing or reordering words renumbers those after
 * them, and only appending to a group keeps existing tokens.
 */
#include "program/keywords.h"

namespace torvik::program {
namespace {

using Group = std::span<const Keyword>;

constexpr std::uint8_t kFloating = keyword_flag::kFloatingValue;

// Statements, dispatched by the compiler's statement table.
constexpr Keyword kStatements[] = {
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
constexpr Keyword kStatementFunctions[] = {"PAGE", "INDEXF", "LINE", "FN", "USR", "ERROR", "SCREEN"};
// SCREEN stands here as well as among the statement functions, so one spelling has two tokens,
// 0x8206 and 0x840A; a search by text has to choose the group.
constexpr Keyword kFunctions[] = {
    "VARPTR", "INSTR", "POINT", "MEM", "NOT", "MAYBE", "PEEK", "EOF", "FCB", "CSRLIN",
    "SCREEN", {"FRE", kFloating}, {"TIMER", kFloating}, "CARDTYPE", "VARSEG", "COMBUFF"};
constexpr Keyword kNumericFunctions[] = {
    {"FRAC", kFloating}, {"FIX", kFloating}, "LEN", {"VAL", kFloating}, "ASC", "SGN", "INT",
    {"ABS", kFloating}, "INP", "POS", {"SQR", kFloating}, "RND", {"LOG", kFloating},
    {"EXP", kFloating}, {"COS", kFloating}, {"SIN", kFloating}, {"TAN", kFloating},
    {"ATN", kFloating}, "CVI", {"CVB", kFloating}, "MOUSE", "REC", "LOC", "LOF", "CINT"};
constexpr Keyword kStringFunctions[] = {
    "PSTR$", "MKI$", "MKB$", "CHR$", "HEX$", "OCT$", "BIN$", "UNS$", "STR$", "INDEX$",
    "ERRMSG$", "TIME$", "DATE$", "INKEY$", "LEFT$", "RIGHT$", "MID$", "STRING$", "SPACE$",
    "UCASE$", "COMMAND$", "PATH$"};
// Operators and secondary words.
constexpr Keyword kOperators[] = {
    "SPC", "USING", "TAB", "WORD", "TO", "THEN", "STEP", "AND", "OR", "XOR", "MOD", "REM",
    "'", "SEG", "BCD", "STR", "ARR", "WINDOW", "PSET", "PRESET", "AS", "OFF", "IS"};

// The order must match the group bytes 0x80, 0x82 up to 0x8A, since a group is found by arithmetic
// on its byte.
constexpr std::array<Group, 6> kGroups = {Group(kStatements),       Group(kStatementFunctions),
                                          Group(kFunctions),        Group(kNumericFunctions),
                                          Group(kStringFunctions),  Group(kOperators)};

// The entry of a token, or null when no keyword has that value.
const Keyword* keyword_of(Token token) {
  const std::uint8_t group_byte = token >> 8;
  const std::uint8_t index = token & 0xFF;
  if (!is_group_byte(group_byte)) return nullptr;
  // Group bytes are even, so halving the distance from 0x80 gives the array position: token 0x840A
  // has byte 0x84, position 2, and index 10 there is SCREEN. The check above keeps the position
  // within 0 to 5.
  const Group group = kGroups[(group_byte - 0x80) / 2];
  if (index >= group.size()) return nullptr;
  return &group[index];
}

}  // namespace

// Takes the position 0 to 5, not the group byte; a larger number gives an empty span.
std::span<const Keyword> keyword_group(std::size_t group_number) {
  return group_number < kGroups.size() ? kGroups[group_number] : Group{};
}

std::optional<std::string_view> keyword_text(Token token) {
  const Keyword* keyword = keyword_of(token);
  if (keyword == nullptr) return std::nullopt;
  return keyword->text;
}

// A result of 0 can mean an unflagged keyword or an unknown token; keyword_text tells them apart.
std::uint8_t keyword_flags(Token token) {
  const Keyword* keyword = keyword_of(token);
  return keyword != nullptr ? keyword->flags : 0;
}

std::vector<std::uint8_t> keyword_table_bytes() {
  std::vector<std::uint8_t> bytes;
  for (const Group group : kGroups) {
    for (const Keyword& keyword : group) {
      // The length must fit one byte and must not be 0, which a reader would take for the end of
      // the group.
      bytes.push_back(static_cast<std::uint8_t>(keyword.text.size()));
      bytes.insert(bytes.end(), keyword.text.begin(), keyword.text.end());
    }
    bytes.push_back(0);
  }
  return bytes;
}

}  // namespace torvik::program
