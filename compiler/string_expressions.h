// String expressions and single string operands.
//
// A string expression is built in the run-time's string accumulator (offset 9 of the data
// segment): each term, left to right, is appended to it; the statement that consumes it
// (store, print, compare) empties it again. A single string operand is not copied: SI
// addresses it, in the segment its kind implies. Where an operand must lie in the data
// segment (the string functions, INSTR, comparisons with a literal) it is copied into the
// accumulator or the second string buffer first.
#pragma once

#include <cstdint>

#include "compiler/compilation.h"

namespace torvik::compiler {

// The longest counted string: MID$ without a count takes the rest.
inline constexpr std::uint8_t kLongestString = 255;

// Where a single string operand lies; the first three are the location codes of the
// run-time's comparison (0 data segment, 1 StringArea, 2 ArrayArea with DX = paragraph).
enum class StringKind : std::uint8_t { kData = 0, kVariable = 1, kElement = 2, kLiteral = 3 };

struct StringOperand {
  StringKind kind = StringKind::kData;
  // A function result in the second string buffer (INDEX$, ERRMSG$), which a copy into
  // that buffer would overwrite; the other results lie in the two result buffers.
  bool in_second_buffer = false;
};

// The buffers of the data segment an operand is copied into.
enum class StringBuffer : std::uint8_t { kAccumulator, kSecond };

// Whether the current token begins a string operand or term: a literal, a string variable,
// a string function keyword, or FN with a string function's name.
bool begins_string(Compilation& c);
// Whether the current token begins a single string operand followed by a relational
// operator: a string comparison. The reader is left where it was.
bool begins_string_comparison(Compilation& c);

// SimpleStringOperand at the current token: a literal, a string variable or element, or a
// string function of the simple group (PSTR$ to INKEY$), moved past. SI addresses it (and
// DX holds an element's paragraph). LEFT$, RIGHT$, MID$, STRING$, SPACE$, UCASE$,
// COMMAND$ and PATH$ are "Too Complex"; a number or a numeric variable "Type Mismatch".
StringOperand compile_simple_string_operand(Compilation& c);
// The operand, then copied into `buffer` unless it lies in the data segment already (a
// function result in the second buffer is moved to the accumulator when that is the one
// asked for): SI addresses it in the data segment.
void compile_data_string_operand(Compilation& c, StringBuffer buffer);

// StringExpression: terms joined by "+", appended to the accumulator.
void compile_string_expression(Compilation& c);
void next_string_expression(Compilation& c);  // moves past the current token first

}  // namespace torvik::compiler
