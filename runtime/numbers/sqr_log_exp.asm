; SQR, LOG and EXP.

; 8087 version of FloatSqr.  Keeps every register.
FloatSqr8087:
    call FpuLoadA
    FPU fabs
    FPU fsqrt
    jmp FpuStoreA
; A = the square root of |A|: five Newton steps g = (g + x / g) / 2 from x with its
; exponent halved, rounded to 53 bits.  Changes AX, BX, CX, DX, SI, DI, ES, B.
FLOAT_PRIMITIVE FloatSqr
    mov byte [FA + SLOT_SIGN], 0
    call FloatZeroTest
    jz .done
    call KeepAllBits
    push bp
    call PushFloat                  ; x
    mov ax, [FA + SLOT_EXPONENT]
    sub ax, 3FFFh
    sar ax, 1
    add ax, 3FFFh
    mov [FA + SLOT_EXPONENT], ax
    mov bp, 5
.newton:
    call PopFloatB
    call PushFloatB
    call PushFloat                  ; x, g
    call FloatDivide                ; x / g
    call FloatAdd
    call FloatHalve
    dec bp
    jnz .newton
    add sp, 12
    pop bp
    jmp RoundedResult
.done:
    ret

; 8087 version of FloatLog: ln 2 x log2 x; -2e+307 for x <= 0.  Changes AX.
FloatLog8087:
    FPU fnclex
    FPU fldln2
    FPU fld qword [FA + SLOT_MANTISSA]
    FPU ftst
    FPU fnstsw [FA + SLOT_EXTENSION]    ; unused in the 8087 form
    fwait
    mov ah, [FA + SLOT_EXTENSION + 1]
    sahf
    jbe .notPositive
    FPU fyl2x
    jmp FpuStoreA
.notPositive:
    FPU fcompp
    jmp NegatedOverflow
; A = ln A: with A = m x 2^e, m in [1 / sqrt 2, sqrt 2), u = (m - 1) / (m + 1), ln m =
; 2 (u + u^3 / 3 + ... + u^21 / 21); the result is ln m + e ln 2 (ln 2 in two parts),
; rounded to 53 bits.  0 or less gives the negated overflow value.  Changes AX, BX, CX,
; DX, SI, DI, ES, B and the save areas.
FLOAT_PRIMITIVE FloatLog
    mov ax, 3FFFh
    xchg ax, [FA + SLOT_EXPONENT]
    test ax, ax
    jz NegatedOverflow              ; exponent 0: the value zero
    cmp byte [FA + SLOT_SIGN], 0
    jne NegatedOverflow
    sub ax, 3FFFh
    cmp word [FA + SLOT_MANTISSA + 6], 0B505h
    jb .reduced                     ; m below sqrt 2
    dec word [FA + SLOT_EXPONENT]   ; m / 2, e + 1
    inc ax
.reduced:
    push ax                         ; e
    call KeepAllBits
    call RatioAroundOne
    mov cx, 10
    mov bx, OddDenominators
    call Series
    call FloatDouble                ; ln m
    pop dx
    call PushFloat
    xchg ax, dx
    call IntegerToFloat
    mov di, SAVED_Q
    call StoreSlotA                 ; e
    call PopFloatA
    mov si, Ln2Parts
    mov cx, 2
    call AddMultiples
    jmp RoundedResult

; 8087 version of FloatExp: 2^n x 2^(r log2 e) for n = x log2 e rounded and r = x - n ln 2
; (ln 2 in two parts, so r keeps its bits however large n is); 2^(x log2 e) from |x| =
; 1024 on, where the result is beyond the range either way.  Changes AX, BX.
FloatExp8087:
    call FpuLoadA
    FPU fldl2e
    FPU fmul st0, st1               ; x log2 e, x
    mov ax, [FA + SLOT_MANTISSA + 6]
    and ax, 7FF0h
    cmp ax, (1023 + 10) << 4
    jb .reduce
    FPU fstp st1
    call TwoToThe8087
    jmp FpuStoreA
.reduce:
    FPU frndint                     ; n, x
    mov bx, Ln2Parts
    mov ax, 2
    call SubtractMultiples8087
    FPU fxch                        ; r, n
    FPU fldl2e
    FPU fmulp st1
    call TwoToThe8087
    FPU fscale
    FPU fstp st1
    jmp FpuStoreA
; A = e^A = 2^n x e^r for n = A / ln 2 truncated and r = A - n ln 2 (ln 2 in two parts,
; so r is exact to far more bits than a double has): e^r = (1 + S)^2 for the series
; S = e^(r / 2) - 1 of 13 terms, then n added to the exponent.  |A| >= 1024 and results
; beyond the range give the overflow value, or 0 below.  Changes AX, BX, CX, DX, SI, DI,
; ES, B and the save areas.
FLOAT_PRIMITIVE FloatExp
    cmp word [FA + SLOT_EXPONENT], 3FFFh + 10
    jb .inRange
    cmp byte [FA + SLOT_SIGN], 0
    je .overflow
.zero:
    jmp LoadZero
.overflow:
    jmp FloatOverflow
.inRange:
    call KeepAllBits
    push bp
    call PushFloat                  ; x
    mov si, Ln2Parts
    call DivideByConstant
    call FloatToInteger
    xchg ax, bp                     ; n
    mov ax, bp
    neg ax
    call IntegerToFloat
    mov di, SAVED_Q
    call StoreSlotA                 ; -n
    call PopFloatA
    mov si, Ln2Parts
    mov cx, 2
    call AddMultiples               ; r, |r| < ln 2
    call FloatHalve
    mov cx, 13 | (SERIES_RATIO | SERIES_LINEAR) << 8
    mov bx, ExpDenominators
    call Series
    call PushFloat
    call LoadOne
    call FloatAdd
    call CopyFloatAB
    call FloatMultiply              ; e^r
    call RoundedResult
    xchg ax, bp
    pop bp
    add ax, [FA + SLOT_EXPONENT]    ; x 2^n
    cmp ax, 3C00h
    jb .zero
    cmp ax, 4400h
    jae .overflow
    mov [FA + SLOT_EXPONENT], ax
    ret

; ST = t: ST = 2^t = (2^(f / 2))^2 x 2^n, n = t rounded down, f = t - n in [0, 1), so
; that F2XM1 sees f / 2 within its range [0, 0.5].  Keeps every register.
TwoToThe8087:
    FPU fld st0
    FPU fldcw [cs:roundDown]
    FPU frndint                     ; n, t
    FPU fldcw [cs:toNearest]
    FPU fsub st1, st0               ; n, f
    FPU fxch
    FPU fmul dword [cs:OneHalf]
    FPU f2xm1
    FPU fld1
    FPU faddp st1
    FPU fmul st0, st0               ; 2^f, n
    FPU fscale
    FPU fstp st1
    ret
