; Operations on A alone: -1, negation, absolute value, sign, doubling, halving and the
; overflow value.

; 8087 version of FloatMinusOne.  Keeps every register.
FloatMinusOne8087:
    ret
; A = -1.0.  Changes AX, CX, DI.
FLOAT_PRIMITIVE FloatMinusOne
    ret

; 8087 version of FloatNegate.  Keeps every register.
FloatNegate8087:
    ret
; A = -A (zero stays zero).  Keeps every register.
FLOAT_PRIMITIVE FloatNegate
    ret

; 8087 version of FloatAbs.  Keeps every register.
FloatAbs8087:
    ret
; A = |A|.  Keeps every register.
FLOAT_PRIMITIVE FloatAbs
    ret

; 8087 version of FloatSign.  Changes AX.
FloatSign8087:
    ret
; A = -1.0, 0 or 1.0 by A's sign.  Changes AX, CX, DI.
FLOAT_PRIMITIVE FloatSign
    ret

; 8087 version of FloatDouble.  Keeps every register.
FloatDouble8087:
    ret
; A = 2 x A (the overflow value beyond the range).  Changes AX, CX, DI.
FLOAT_PRIMITIVE FloatDouble
    ret

; 8087 version of FloatHalve.  Keeps every register.
FloatHalve8087:
    ret
; A = A / 2 (0 below the range).  Changes AX, CX, DI.
FLOAT_PRIMITIVE FloatHalve
    ret

; 8087 version of FloatOverflow: A = 2e+307.  Keeps every register.
FloatOverflow8087:
    ret
; A = the positive overflow value (exponent 43FFh, every mantissa bit set).  Changes
; AX, CX, DI.
FLOAT_PRIMITIVE FloatOverflow
    ret
