; Moving floating values between the slots and the CPU stack.  The stack holds the
; first 12 bytes of a slot (six words): sign, exponent, mantissa, carry byte.

; Pushes the first 12 bytes of A; returns with them on the stack.  Changes AX, CX, SI.
PushFloat:
    ret
; Pushes the first 12 bytes of B; returns with them on the stack.  Changes AX, CX, SI.
PushFloatB:
    ret
; Pops 12 bytes from below the return address into B and zeroes B's extension.
; Changes AX, CX, DI.
PopFloatB:
    ret
; Pops 12 bytes from below the return address into A and zeroes A's extension.
; Changes AX, CX, DI.
PopFloatA:
    ret
; Exchanges the 32 bytes of A and B.  Changes AX, CX, SI, DI.
SwapFloatAB:
    ret
; Copies A to B (32 bytes).  Changes CX, SI, DI.
CopyFloatAB:
    ret
; A = 0 (in both forms).  Changes AX, CX, DI.
LoadZero:
    ret
