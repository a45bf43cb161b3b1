; Floating-point arithmetic: the accumulator A and operands B and C in RuntimeState,
; the loads and stores of single and double variables, the four operations, compare,
; the conversions to and from integers, and the 8087 versions of each primitive.
;
; Software form of a slot: +0 sign byte, +1 exponent word (bias 3FFFh, 0 = zero),
; +3 mantissa (64 bits, leading 1 in bit 63), +11 carry byte, +12 extension.  With an
; 8087 a slot holds an IEEE double at +3.  Every routine keeps BP, DS and SS.

%include "numbers/primitive.inc"
%include "numbers/slots.asm"
%include "numbers/load_store.asm"
%include "numbers/normalise.asm"
%include "numbers/add.asm"
%include "numbers/multiply.asm"
%include "numbers/compare.asm"
%include "numbers/unary.asm"
%include "numbers/integer.asm"
%include "numbers/coprocessor.asm"
