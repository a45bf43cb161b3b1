; Comparisons and the relational operators.

; 8087 version of FloatCompare.  Changes AX.
FloatCompare8087:
    ret
; Compares A with B: CF set when A < B, ZF set when A = B.  Changes AX, CX, SI, DI.
FLOAT_PRIMITIVE FloatCompare
    ret

; Compares B with A: CF set when B < A, ZF set when B = A.  Changes AX, CX, SI, DI.
FloatCompareBA:
    ret

; 8087 version of FloatZeroTest.  Changes AX.
FloatZeroTest8087:
    ret
; ZF set when A is zero.  Keeps every register.
FLOAT_PRIMITIVE FloatZeroTest
    ret

; The relational operators, B (left) against A (right): A = -1.0 when the relation
; holds, 0 when not.  Changes AX, BX, CX, DX, SI, DI.
FloatLess:
FloatEqual:
FloatLessEqual:
FloatGreater:
FloatNotEqual:
FloatGreaterEqual:
    ret
