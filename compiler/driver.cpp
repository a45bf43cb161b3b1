/*
 * Compiles a stored program, or one direct statement, into machine memory above the program text
 * and then has the image completed. Pass 1 stores the DATA items and measures the string literals,
 * which fixes where code can begin; pass 2 emits the code line by line and then patches the line
 * references. The compiling parts work on one shared CompileState, reached through the
 * Compilation. Errors are thrown as CompileError and caught here, where the mode decides whether
 * the next line is still tried. Completion must follow a code step that returned kDone.
 */
#include "compiler/driver.h"

#include <algorithm>

#include "compiler/block_stack.h"
#include "compiler/control_flow.h"
#include "compiler/data_table.h"
#include "compiler/emitter.h"
#include "compiler/error_report.h"
#include "compiler/expressions.h"
#include "compiler/image_output.h"
#include "compiler/line_references.h"
#include "compiler/statement_table.h"
#include "compiler/symbols.h"
#include "compiler/token_reader.h"
#include "program/program_text.h"
#include "runtime/runtime_symbols.h"
#include "workspace/pc/workspace_pc.h"

namespace torvik::compiler {
namespace tokens = program::tokens;
namespace text = program::text;

namespace {

// Literal space reserved for a direct statement, which goes through no pass 1 to measure it.
constexpr std::uint16_t kDirectLiteralSize = 255;
constexpr std::uint8_t kEmptyLineFlag = 0x40;  // bit 6 of a record's flags: no body to compile

// The tokens after which pass 1 passes over line numbers and labels.
bool takes_line_references(Token token) {
  return token == tokens::kGoto || token == tokens::kGosub || token == tokens::kReturn || token == tokens::kThen ||
         token == tokens::kElse || token == tokens::kLine || token == tokens::kFn;
}

}  // namespace

// Symbols, expressions and line references are constructed before the Driver has filled in the
// Compilation's pointers, so their constructors must not reach another part through it.
struct Driver::Parts {
  explicit Parts(Compilation& c) : emit(c.state), symbols(c), expressions(c), line_refs(c) {}
  TokenReader tokens;
  Emitter emit;
  SymbolTable symbols;
  ExpressionCompiler expressions;
  LineReferences line_refs;
};

// Output starts at the first paragraph beyond the byte at text_end(): an end of 1230h or 1234h
// gives paragraph 124h, counted from the data segment. The limit is the memory above it, at most
// FFFFh so that it fits an offset, and 0 if the segment lies beyond the end of memory;
// start_pass_2() then reports Out of Memory.
OutputSegment output_segment_after(workspace::WorkspacePc& pc, const program::ProgramText& text) {
  const std::uint32_t segment = pc.data_segment() + (std::uint32_t(text.text_end()) + 1 + 15) / 16;
  // Interrupt 12h returns the size of conventional memory in kilobytes in AX.
  pc.interrupt(0x12);
  const std::uint32_t memory_end = std::uint32_t(pc.regs().w[pc::AX]) * 1024;
  const std::uint32_t above = memory_end > segment * 16 ? memory_end - segment * 16 : 0;
  return {std::uint16_t(segment), std::uint16_t(std::min<std::uint32_t>(above, 0xFFFF))};
}

Driver::Driver(workspace::WorkspacePc& pc, program::ProgramText& text, const CompileOptions& options)
    : Driver(pc, text, options, output_segment_after(pc, text)) {}

Driver::Driver(workspace::WorkspacePc& pc, program::ProgramText& text, const CompileOptions& options,
               OutputSegment output)
    : compilation_{CompileState(pc.machine().memory(), output.segment, output.limit), options, &pc, &text} {
  // The parts take references to compilation_, so it has to exist first, and its pointers to them
  // can be set only afterwards.
  parts_ = std::make_unique<Parts>(compilation_);
  compilation_.tokens = &parts_->tokens;
  compilation_.emit = &parts_->emit;
  compilation_.symbols = &parts_->symbols;
  compilation_.expressions = &parts_->expressions;
  compilation_.line_refs = &parts_->line_refs;
}

// Defined here because destroying the unique_ptr needs the complete type Parts.
Driver::~Driver() = default;

// Runs before either kind of compilation. Assigning the mode also drops the error and end flags of
// an earlier use, and pass 1 relies on the data pointer and literal size set here, since it
// advances from them.
void Driver::initialise(std::uint8_t mode) {
  CompileState& s = compilation_.state;
  s.compile_mode = mode;
  compilation_.pc->call(runtime::code::SeedRandomFromClock);
  parts_->symbols.reset();
  s.line_ref_bottom = layout::kSymbolRegionEnd;
  s.data_pointer = layout::kDataTable;
  s.literal_size = 0;
  // Labels and ELSE name unnumbered lines by their internal numbers.
  compilation_.text->number_unnumbered_lines();
}

// Stops before the end record, which has no body to scan. An error leaves through prepare(), so
// one bad DATA item ends the compilation before any code is emitted.
void Driver::pass_1() {
  const program::ProgramText& program = *compilation_.text;
  for (std::optional<std::uint16_t> position = program.first(); position && !program.is_end(*position);
       position = program.next(*position)) {
    if (program.flags(*position) & kEmptyLineFlag) continue;
    parts_->tokens.load(program.body(*position));
    pass_1_line();
  }
}

// Looks for DATA items and quoted strings and passes over other tokens without checking their
// syntax. A label at the head of a line is counted like a literal, which merely makes the literal
// area larger.
void Driver::pass_1_line() {
  TokenReader& reader = parts_->tokens;
  CompileState& s = compilation_.state;
  for (Token token = reader.peek(); token != token::kEndOfLine && token != tokens::kRem; token = reader.peek()) {
    if (token == tokens::kData) {
      collect_data_items(compilation_);
    } else if (token == token::kQuote) {
      // Sums in 32 bits and stops at FFFFh, because a wrapped size would look small. At FFFFh
      // start_pass_2() cannot find room, whatever the limit.
      s.literal_size = std::uint16_t(std::min<std::uint32_t>(s.literal_size + reader.skip_string_literal() + 1u, 0xFFFF));
    } else if (takes_line_references(token)) {
      reader.next();
      // One token stands between FN and a possible label; passing over it lets the loop below see
      // that label.
      if (token == tokens::kFn) reader.next();
      // Line numbers and labels in a list: a label is no literal.
      for (bool more = true; more;) {
        if (reader.peek() == token::kQuote) reader.skip_string_literal();
        else if (reader.peek() == token::kLineNumber) reader.next();
        else break;
        // A comma continues the list, so in a list 10, "AB", 30 the label adds nothing to the
        // literal size. Anything else after a comma ends the loop and is left to the outer one.
        more = reader.peek() == token::kComma;
        if (more) reader.next();
      }
    } else {
      reader.next();
    }
  }
}

// Lays out the DATA table, its two-byte end marker, the literals and the code one after another.
// With the data pointer at 200h and 30h bytes of literals, the literals begin at 202h and the code
// at 232h. The code start is added in 32 bits so that it is compared with the limit before it is
// cut to 16.
void Driver::start_pass_2() {
  CompileState& s = compilation_.state;
  s.set_word(s.data_pointer, runtime::format::kDataTableEndMarker);
  s.literal_pointer = std::uint16_t(s.data_pointer + 2);
  const std::uint32_t main_entry = std::uint32_t(s.literal_pointer) + s.literal_size;
  if (main_entry >= s.segment_limit) throw CompileError{Message::kOutOfMemory};
  s.code_pointer = s.main_entry = std::uint16_t(main_entry);
  s.if_patch_top = layout::kIfPatchStack;
  s.block_top = layout::kBlockStack;
  parts_->emit.reset_history();
  s.trace_on = false;
  s.line_ordinal = 0;
  // Until the image is completed, the development system's copy records no program.
  for (const std::uint16_t field : {runtime::code::dataParagraphs, runtime::code::lowDataSize,
                                    runtime::code::floatAreaSize, runtime::code::stringAreaSize,
                                    runtime::code::arrayAreaParagraphs})
    compilation_.pc->set_code_word(field, 0);
}

// Unlike pass 1, this visits the end record too, so that IFs pending from the last line are
// resolved and the end gets a code address. The result tells whether compiling could go on, not
// whether it was free of errors.
bool Driver::pass_2() {
  const program::ProgramText& program = *compilation_.text;
  CompileState& s = compilation_.state;
  // Counted here: an error in a FOR's limit or a WHILE's condition, found at its NEXT or
  // WEND, is reported with the FOR's or WHILE's line ordinal.
  std::uint16_t ordinal = 0;
  for (std::optional<std::uint16_t> position = program.first(); position; position = program.next(*position)) {
    if (!compile_reporting([&] {
          resolve_pending_ifs(compilation_);
          s.line_ordinal = ++ordinal;
          s.current_line_number = program.number(*position);
          s.current_line_flags = program.flags(*position);
          s.current_line_position = *position;
          // Recorded before any code of the line, trace call included, so a jump to the line runs
          // that as well. An empty line gets an address too and shares it with the code that
          // follows.
          set_line_code_address(compilation_, *position, s.code_pointer);
          if (program.is_end(*position) || s.current_line_flags & kEmptyLineFlag) return;
          compile_line(program.body(*position));
        }))
      return false;
    if (program.is_end(*position)) break;
  }
  return compile_reporting([&] { end_pass_2(); });
}

void Driver::compile_line(std::span<const std::uint8_t> body) {
  TokenReader& reader = parts_->tokens;
  CompileState& s = compilation_.state;
  reader.load(body);
  s.statement_number = 0;
  if (reader.peek() == token::kQuote) reader.skip_string_literal();  // the line's label
  // Tested once, at the head of the line, so a change of trace_on within a line affects the lines
  // after it.
  if (s.trace_on) {
    parts_->emit.mov_imm(Reg::kDx, s.current_line_number);
    parts_->emit.emit_call(s.trace_routine);
  }
  compile_statements();
}

void Driver::compile_statements() {
  TokenReader& reader = parts_->tokens;
  CompileState& s = compilation_.state;
  for (;;) {
    while (reader.peek() == token::kColon) reader.next();
    if (ends_line(reader.peek())) return;
    // Taken before each statement so that recover() can remove what a failed one had entered.
    // Empty statements between colons are skipped first and get no number.
    s.snapshot = {s.symbol_top, s.line_ref_bottom, s.block_top, s.if_patch_top};
    ++s.statement_number;
    parts_->emit.barrier();
    compile_statement(compilation_);
    check_limits();
    if (ends_line(reader.peek())) return;
    if (reader.peek() != token::kColon) throw CompileError{Message::kExpected, ':'};
  }
}

// A code pointer below the main entry means that it wrapped: FFF8h plus 16 bytes is 0008h. Symbols
// grow upward and line references downward in one region, so it is full when they meet. The block
// stack may be exactly full.
void Driver::check_limits() const {
  const CompileState& s = compilation_.state;
  if (s.block_top > layout::kBlockStack + layout::kBlockStackSize || s.code_pointer < s.main_entry ||
      s.code_pointer >= s.segment_limit || s.symbol_top >= s.line_ref_bottom)
    throw CompileError{Message::kOutOfMemory};
}

void Driver::end_pass_2() {
  CompileState& s = compilation_.state;
  const std::uint16_t before = s.code_pointer;
  parts_->emit.ret();
  // Set before the checks below, so that an error in them makes recover() return false even in a
  // mode that lists errors.
  s.compile_mode |= mode::kEndReached;
  if (s.code_pointer < before || s.code_pointer > s.segment_limit) throw CompileError{Message::kOutOfMemory};
  parts_->line_refs.fix_up();
  check_no_open_block(compilation_);
}

// True means carry on, which includes an error that was reported and recovered from; callers that
// need success must also look at kErrorSeen. Exceptions other than CompileError pass through.
bool Driver::compile_reporting(const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const CompileError& error) {
    return recover(error);
  }
}

// Reports first, while the reader still stands at the error, then restores the tables from the
// last statement's snapshot and puts the terminator back at the top of the symbols. Code already
// emitted stays, but kErrorSeen keeps compile_code() from returning kDone.
bool Driver::recover(const CompileError& error) {
  CompileState& s = compilation_.state;
  report_error(compilation_, error, std::uint16_t(parts_->tokens.position()));
  if (!s.has(mode::kListErrors)) return false;
  s.symbol_top = s.snapshot.symbol_top;
  s.line_ref_bottom = s.snapshot.line_ref_bottom;
  s.block_top = s.snapshot.block_top;
  s.if_patch_top = s.snapshot.if_patch_top;
  s.set_byte(s.symbol_top, 0);
  s.compile_mode |= mode::kErrorSeen;
  return !s.has(mode::kEndReached);
}

// Differs from compile_reporting() in that an error here is final in every mode.
bool Driver::prepare(const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const CompileError& error) {
    // Before pass 2 there is no line to show, and nothing to go on with.
    compilation_.state.compile_mode |= mode::kNoErrorLine | mode::kErrorSeen;
    report_error(compilation_, error, 0);
    return false;
  }
}

CompileOutcome Driver::compile_code(std::uint8_t mode) {
  CompileState& s = compilation_.state;
  if (!prepare([&] {
        initialise(mode);
        pass_1();
        start_pass_2();
      }))
    return CompileOutcome::kErrors;
  if (!pass_2()) return CompileOutcome::kErrors;
  // In a mode that lists errors, pass 2 can reach the end after failures, so the flag decides.
  return s.has(mode::kErrorSeen) ? CompileOutcome::kErrors : CompileOutcome::kDone;
}

CompileOutcome Driver::compile_direct_code(std::span<const std::uint8_t> body) {
  CompileState& s = compilation_.state;
  if (!prepare([&] {
        initialise(mode::kRunAfter | mode::kDirectStatement);
        s.literal_size = kDirectLiteralSize;
        start_pass_2();
      }))
    return CompileOutcome::kErrors;
  if (!compile_reporting([&] {
        s.current_line_number = 0;
        s.current_line_flags = text::kNumbered;
        s.current_line_position = 0;
        parts_->tokens.load(body);
        s.statement_number = 0;
        compile_statements();
        // No further line follows, so open blocks and pending IFs are settled here instead of at
        // the next line's start.
        check_no_open_block(compilation_);
        resolve_pending_ifs(compilation_);
      }))
    return CompileOutcome::kErrors;
  // No program lines have been compiled, so a remaining line reference has no target. This is
  // returned as an outcome of its own and not reported here.
  if (!parts_->line_refs.empty()) return CompileOutcome::kBadLineNumber;
  parts_->emit.ret();
  s.compile_mode |= mode::kEndReached;
  return CompileOutcome::kDone;
}

CompileOutcome Driver::complete() {
  // Starts as a failure, so an error thrown before the assignment cannot pass for a finished
  // image.
  ImageOutcome outcome = ImageOutcome::kNotOutput;
  if (!compile_reporting([&] { outcome = complete_image(compilation_); })) return CompileOutcome::kErrors;
  return outcome == ImageOutcome::kNotOutput || outcome == ImageOutcome::kFileError ? CompileOutcome::kErrors
                                                                                      : CompileOutcome::kDone;
}

CompileOutcome compile_program(workspace::WorkspacePc& pc, program::ProgramText& text, std::uint8_t mode,
                               const CompileOptions& options) {
  Driver driver(pc, text, options);
  const CompileOutcome outcome = driver.compile_code(mode);
  return outcome == CompileOutcome::kDone ? driver.complete() : outcome;
}

// The stored program is not compiled, but its text is still needed: the output segment is placed
// after it.
CompileOutcome compile_direct_statement(workspace::WorkspacePc& pc, program::ProgramText& text,
                                        std::span<const std::uint8_t> body, const CompileOptions& options) {
  Driver driver(pc, text, options);
  const CompileOutcome outcome = driver.compile_direct_code(body);
  return outcome == CompileOutcome::kDone ? driver.complete() : outcome;
}

}  // namespace torvik::compiler
