; Addition and subtraction; the left operand comes from the CPU stack.

; 8087 version of FloatAdd.  Changes AX, CX, SI, DI.
FloatAdd8087:
    ret
; A = left + A, the left operand's 12 bytes on the stack below the return address
; (popped into B).  The software sum is not rounded.  Changes AX, BX, CX, DX, SI, DI,
; ES, B.
FLOAT_PRIMITIVE FloatAdd
    ret

; 8087 version of FloatSubtract.  Changes AX, CX, SI, DI.
FloatSubtract8087:
    ret
; A = left - A, the left operand on the stack as for FloatAdd.  Changes AX, BX, CX,
; DX, SI, DI, ES, B.
FLOAT_PRIMITIVE FloatSubtract
    ret
