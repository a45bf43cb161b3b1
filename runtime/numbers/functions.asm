; The numeric functions, the random generator, the integer helpers, the steps of FOR
; loops and the array index arithmetic.
%include "numbers/random.asm"
%include "numbers/integer_helpers.asm"
%include "numbers/array_index.asm"
%include "numbers/series.asm"
%include "numbers/sqr_log_exp.asm"
%include "numbers/power.asm"
%include "numbers/trigonometry.asm"
%include "numbers/for_step.asm"
