; Number text: the formatter of floating values, PRINT of them, and the readers of
; floating and integer text.  Text conversions always compute in the software form, so
; the text is the same with and without an 8087.

%include "numbers/primitive.inc"
%include "numbers/format_number.asm"
%include "numbers/parse_number.asm"
