; SQR, LOG and EXP.

; 8087 version of FloatSqr.  Keeps every register.
FloatSqr8087:
    call FpuLoadA
    FPU fabs
    FPU fsqrt
    jmp FpuStoreA
; A = the square root of |A|: five Newton steps g = (g + x / g) / 2 from x with its
; exponent halved.  Changes AX, BX, CX, DX, SI, DI, ES, B.
FLOAT_PRIMITIVE FloatSqr
    mov byte [FA + SLOT_SIGN], 0
    call FloatZeroTest
    jz .done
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
; A = ln A: with A = m x 2^e, m in [1, 2), u = (m - 1) / (m + 1), ln m = 2 (u + u^3 / 3
; + ... + u^13 / 13); the result is ln m + e ln 2.  0 or less gives the negated overflow
; value.  Changes AX, BX, CX, DX, SI, DI, ES, B and the save areas.
FLOAT_PRIMITIVE FloatLog
    mov ax, 3FFFh
    xchg ax, [FA + SLOT_EXPONENT]
    test ax, ax
    jz NegatedOverflow              ; exponent 0: the value zero
    cmp byte [FA + SLOT_SIGN], 0
    jne NegatedOverflow
    sub ax, 3FFFh
    push ax                         ; e
    call RatioAroundOne
    mov cx, 6
    mov bx, OddDenominators
    call Series
    call FloatDouble
    pop dx
    call PushFloat                  ; ln m
    xchg ax, dx
    call IntegerToFloat
    call CopyFloatAB
    mov si, Ln2
    call LoadConstant
    call FloatMultiply
    call FloatAdd
    ret

; 8087 version of FloatExp: 2^(x log2 e).  Keeps every register.
FloatExp8087:
    call FpuLoadA
    FPU fldl2e
    FPU fmulp st1
    call TwoToThe8087
    jmp FpuStoreA
; A = e^A = e^n x e^f for the integral part n and the fraction f: e^|n| by squaring
; (its reciprocal for a negative n), e^f = (1 + S)^2 for the series S = e^(f / 2) - 1
; of eight terms.  |A| >= 1024 is beyond the range: the overflow value, or 0 below.
; Changes AX, BX, CX, DX, SI, DI, ES, B and the save areas.
FLOAT_PRIMITIVE FloatExp
    cmp word [FA + SLOT_EXPONENT], 3FFFh + 10
    jb .inRange
    cmp byte [FA + SLOT_SIGN], 0
    je .overflow
    jmp LoadZero
.overflow:
    jmp FloatOverflow
.inRange:
    call FloatToInteger
    push ax                         ; n
    call FloatFraction
    call FloatHalve
    mov cx, 8 | (SERIES_RATIO | SERIES_LINEAR) << 8
    mov bx, ExpDenominators
    call Series
    call PushFloat
    call LoadOne
    call FloatAdd
    call CopyFloatAB
    call FloatMultiply              ; e^f
    pop ax
    push bp
    xchg ax, bp                     ; n
    call PushFloat
    mov si, E
    call LoadConstant
    xchg ax, bp
    call IntegerPower
    call PopFloatB
    pop bp
    jmp FloatMultiply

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
