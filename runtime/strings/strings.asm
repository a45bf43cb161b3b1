; Strings: counted byte strings (a length byte, then at most 255 characters) in fixed
; places.  An expression is built by appending its pieces to the string accumulator;
; storing, comparing or printing the result empties it.  A piece that would take the
; accumulator past 255 characters is dropped whole, and no routine writes outside the
; accumulator, the buffer or the slot it fills, whatever the lengths.
;
; An operand is SI with one of four segments: the code segment (literal), DS (the
; accumulator and the buffers), the StringArea (simple variable) or the ArrayArea (an
; element; DX = its paragraph relative to the area).

%include "strings/moves.asm"
%include "strings/append.asm"
%include "strings/pieces.asm"
%include "strings/store.asm"
%include "strings/compare.asm"
%include "strings/functions.asm"
