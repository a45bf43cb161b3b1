; Finding the 8087 at start-up and redirecting the primitives to their 8087 versions.

; FNINIT, then FNSTSW into a word holding 5A5Ah: a low byte of 0 means an 8087
; answered, and the first two bytes of each primitive in CoprocessorPatchTable become a
; short jump to its 8087 version (which then runs with every exception masked, 64-bit
; precision, rounding to nearest).  Changes AX, BX, CX, SI.
ProbeCoprocessor:
    fninit
    mov si, FA + SLOT_EXTENSION
    mov word [si], 5A5Ah
    fnstsw [si]
    mov cx, 8                       ; a real 8087 takes a moment to answer
.wait:
    loop .wait
    cmp byte [si], 0
    jne .done
    mov si, CoprocessorPatchTable
    mov cx, (CoprocessorPatchTableEnd - CoprocessorPatchTable) / 3
.patch:
    cs lodsw
    xchg bx, ax
    cs lodsb
    mov ah, al
    mov al, 0EBh
    mov [cs:bx], ax
    loop .patch
.done:
    ret
