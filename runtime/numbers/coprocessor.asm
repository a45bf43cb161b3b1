; Finding the 8087 at start-up and redirecting the primitives to their 8087 versions,
; and the steps those versions share.

; FNINIT, then FNSTSW into a word holding 5A5Ah: a low byte of 0 means an 8087
; answered, and the first two bytes of each primitive in CoprocessorPatchTable become a
; short jump to its 8087 version, which then runs with every exception masked, 64-bit
; precision, rounding to nearest and affine infinities (an overflow compares above every
; number, as the software overflow value does, where FNINIT's projective closure would
; leave it unordered).  Changes AX, BX, CX, SI.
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
    FPU fldcw [cs:toNearest]
.done:
    ret

; Stores ST0 into A as a double (rounded) and pops it; a zero loses its sign, as in
; software.  Keeps every register.
FpuStoreA:
    FPU fstp qword [FA + SLOT_MANTISSA]
    fwait
    call FloatZeroTest8087
    jnz .done
    and byte [FA + SLOT_MANTISSA + 7], 7Fh
.done:
    ret
; ST0 = A's double, ST1 = B's, after clearing the exception flags.  Keeps every
; register.
FpuLoadBA:
    FPU fnclex
    FPU fld qword [FB + SLOT_MANTISSA]
    FPU fld qword [FA + SLOT_MANTISSA]
    ret
; ST0 = A's double, after clearing the exception flags.  Keeps every register.
FpuLoadA:
    FPU fnclex
    FPU fld qword [FA + SLOT_MANTISSA]
    ret

; ST0 truncated toward zero.  Keeps every register.
FpuTruncate:
    FPU fldcw [cs:towardZero]
    FPU frndint
    FPU fldcw [cs:toNearest]
    ret
towardZero:
    dw 1F7Fh
toNearest:
    dw 137Fh
