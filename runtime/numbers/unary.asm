; Operations on A alone: -1, negation, absolute value, sign, doubling and halving.

; 8087 version of FloatMinusOne.  Keeps every register.
FloatMinusOne8087:
    FPU fld1
    FPU fchs
    jmp FpuStoreA
; A = -1.0.  Changes AL, CX, DI.
FLOAT_PRIMITIVE FloatMinusOne
    mov al, 80h
; A = 1.0 with the sign byte AL.  Changes CX, DI.
SignedOne:
    call LoadZero
    mov [FA + SLOT_SIGN], al
    mov word [FA + SLOT_EXPONENT], 3FFFh
    mov byte [FA + SLOT_MANTISSA + 7], 80h
    ret

; 8087 version of FloatNegate (zero stays zero).  Keeps every register.
FloatNegate8087:
    call FloatZeroTest8087
    jz .done
    xor byte [FA + SLOT_MANTISSA + 7], 80h
.done:
    ret
; A = -A (zero stays zero).  Keeps every register.
FLOAT_PRIMITIVE FloatNegate
    cmp word [FA + SLOT_EXPONENT], 0
    je .done
    xor byte [FA + SLOT_SIGN], 80h
.done:
    ret

; 8087 version of FloatAbs.  Keeps every register.
FloatAbs8087:
    and byte [FA + SLOT_MANTISSA + 7], 7Fh
    ret
; A = |A|.  Keeps every register.
FLOAT_PRIMITIVE FloatAbs
    mov byte [FA + SLOT_SIGN], 0
    ret

; 8087 version of FloatSign.  Changes AL, CX, DI.
FloatSign8087:
    call FloatZeroTest8087
    jz .zero                        ; also a denormal the 8087 left
    mov al, [FA + SLOT_MANTISSA + 7]
    FPU fld1
    call FpuStoreA
    and al, 80h
    or [FA + SLOT_MANTISSA + 7], al
    ret
.zero:
    jmp LoadZero
; A = -1.0, 0 or 1.0 by A's sign.  Changes AL, CX, DI.
FLOAT_PRIMITIVE FloatSign
    cmp word [FA + SLOT_EXPONENT], 0
    je .done
    mov al, [FA + SLOT_SIGN]
    jmp short SignedOne
.done:
    ret

; 8087 version of FloatDouble.  Keeps every register.
FloatDouble8087:
    FPU fld1
    jmp short FpuScaleA
; A = 2 x A (the overflow value beyond the range).  Changes AX.
FLOAT_PRIMITIVE FloatDouble
    cmp word [FA + SLOT_EXPONENT], 0
    je .done
    inc word [FA + SLOT_EXPONENT]
    cmp word [FA + SLOT_EXPONENT], 4400h
    jb .done
    jmp OverflowA
.done:
    ret

; A = A x 2^ST0 with the 8087, ST0 popped.  Keeps every register.
FpuScaleA:
    call FpuLoadA
    FPU fscale
    FPU fstp st1
    jmp FpuStoreA

; 8087 version of FloatHalve.  Keeps every register.
FloatHalve8087:
    FPU fld1
    FPU fchs
    jmp short FpuScaleA
; A = A / 2 (0 below the range).  Changes CX, DI.
FLOAT_PRIMITIVE FloatHalve
    cmp word [FA + SLOT_EXPONENT], 0
    je .done
    dec word [FA + SLOT_EXPONENT]
    cmp word [FA + SLOT_EXPONENT], 3C00h
    jae .done
    jmp LoadZero
.done:
    ret
