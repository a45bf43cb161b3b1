; Integers and integral parts: conversions, truncation, fraction, and the operators
; that work on truncated integers (MOD, AND, OR, XOR) or on a count (<<, >>).

; 8087 version of FloatToInteger.  Changes AX, CX.
FloatToInteger8087:
    ret
; CX:AX = A truncated to a 32-bit integer; 0 when |A| < 1 or |A| >= 2^32.  AX is the
; integer result.  Changes BX, DX, SI, DI.
FLOAT_PRIMITIVE FloatToInteger
    ret

; 8087 version of IntegerToFloat.  Keeps the other registers.
IntegerToFloat8087:
    ret
; A = AX (signed), exactly.  Changes AX, BX, CX, DX, SI, DI.
FLOAT_PRIMITIVE IntegerToFloat
    ret

; 8087 version of FloatTruncate.  Keeps every register.
FloatTruncate8087:
    ret
; A = A truncated toward zero (INT, FIX, CINT).  Changes AX, BX, CX, DX, SI, DI.
FLOAT_PRIMITIVE FloatTruncate
    ret

; 8087 version of FloatFraction.  Keeps every register.
FloatFraction8087:
    ret
; A = A minus its integral part (FRAC), with A's sign.  Changes AX, BX, CX, DX, SI, DI.
FLOAT_PRIMITIVE FloatFraction
    ret

; The integer operators on floating operands: B (left) and A (right) are truncated to
; integers, combined, and the result converted back into A.  MOD divides the left
; value sign-extended to 32 bits by the right one (a zero divisor raises the divide
; trap).  Changes AX, BX, CX, DX, SI, DI.
FloatModulo:
FloatAnd:
FloatOr:
FloatXor:
    ret

; A = B x 2^n or B / 2^n, n = A truncated to an integer (doubling or halving n times).
; Changes AX, BX, CX, DX, SI, DI.
FloatShiftLeft:
FloatShiftRight:
    ret
