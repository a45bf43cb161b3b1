; Multiplication and division, B (left) by A (right); software results are rounded
; to 53 bits.

; 8087 version of FloatMultiply.  Changes nothing but the flags.  Keeps every register.
FloatMultiply8087:
    ret
; A = B x A.  Changes AX, BX, CX, DX, SI, DI.
FLOAT_PRIMITIVE FloatMultiply
    ret

; 8087 version of FloatDivide: a zero divisor gives 2e+307 with the dividend's sign.
; Changes AX.
FloatDivide8087:
    ret
; A = B / A; a zero divisor gives the positive overflow value.  Changes AX, BX, CX,
; DX, SI, DI.
FLOAT_PRIMITIVE FloatDivide
    ret
