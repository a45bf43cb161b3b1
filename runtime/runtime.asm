; The run-time library: one flat binary from offset 0100h of the program segment.
;
; Every compiled program carries an exact copy, and the development system calls the
; same routines for its console, keyboard and screen.  The jump table at 0100h, the
; two starts at 0194h and 01DDh and the start of generated code at 6135h are fixed;
; everything else is found through the symbol map the build turns into a C++ header.
;
; Module files are included here; a module that grows more files includes them itself.

cpu 8086
org 100h
[map all runtime.map]

%include "core/macros.inc"
%include "core/state.inc"

section .text
%include "core/vector.asm"          ; 0100h-0182h
%include "core/startup.asm"         ; 0183h-: the two starts, start-up, RUN
%include "core/end_program.asm"
%include "core/usr.asm"
%include "core/variables.asm"
%include "core/data_read.asm"
%include "core/exchange.asm"
%include "core/varptr.asm"
%include "core/chain.asm"
%include "files/files.asm"
%include "files/block_image.asm"
%include "files/text_input.asm"
%include "files/end_of_file.asm"
%include "serial/serial.asm"
%include "core/errors.asm"
%include "core/dispatch.asm"
%include "core/trace.asm"
%include "screen/console.asm"
%include "screen/printer.asm"
%include "screen/keyboard.asm"
%include "screen/line_input.asm"
%include "screen/input_fields.asm"
%include "screen/adapter.asm"
%include "screen/modes.asm"
%include "screen/color.asm"
%include "graphics/graphics.asm"
%include "mouse/mouse.asm"
%include "dos/directories.asm"
%include "dos/file_names.asm"
%include "system/system.asm"
%include "sound/sound.asm"
%include "dos/name_statements.asm"
%include "strings/index_list.asm"
%include "numbers/arithmetic.asm"
%include "numbers/functions.asm"
%include "numbers/number_text.asm"
%include "strings/strings.asm"
%include "strings/number_strings.asm"
%include "strings/print_using.asm"

%include "numbers/patch_table.asm"   ; after every floating primitive

LibraryEnd:
ASSERT_BELOW LibraryEnd, GENERATED_CODE_START
