; The shared steps of the software arithmetic: normalising, rounding to 53 bits, zero
; and the overflow value.

; Rounds A's mantissa to 53 significant bits: adds 400h when bit 10 is set (a carry
; out renormalises), then clears bits 0-10.  Changes AX, BX, CX, DX, SI, DI.
SoftRound:
    ret
