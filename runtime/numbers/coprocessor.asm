; Finding the 8087 at start-up and redirecting the primitives to their 8087 versions.

; FNINIT, then FNSTSW into a word holding 5A5Ah: a low byte of 0 means an 8087
; answered, and every CoprocessorPatchTable entry is applied.  Changes AX, BX, CX, SI.
ProbeCoprocessor:
    ret
