; SIN, COS, TAN and ATN.

; 8087 version of FloatCos: SIN (|x| + pi / 2), the quarter turn counted in the
; reduction.  Changes AX, BX, CX, DX.
FloatCos8087:
    call FpuLoadA
    FPU fabs
    mov dx, 100h
    jmp SineOrTangent8087
; A = cos A = sin (|A| + pi / 2), the quarter turn counted in the reduction.  Changes
; AX, BX, CX, DX, SI, DI, ES, B and the save areas.
FLOAT_PRIMITIVE FloatCos
    call SetCosine
    jmp short RoundedSine

; 8087 version of FloatSin.  Changes AX, BX, CX, DX.
FloatSin8087:
    call FpuLoadA
    mov dx, 0
    jmp SineOrTangent8087
; A = sin A.  Changes AX, BX, CX, DX, SI, DI, ES, B and the save areas.
FLOAT_PRIMITIVE FloatSin
    call SetSine
; A = sin (|A| + AH x pi / 2) with the sign byte AL applied, rounded to 53 bits.  Changes
; AX, BX, CX, DX, SI, DI, ES, B and the save areas.
RoundedSine:
    call SineAfterTurns
    jmp RoundedResult

; AL = A's sign byte, AH = 0 quarter turns, A = |A|.  Keeps the other registers.
SetSine:
    xor ax, ax
    xchg al, [FA + SLOT_SIGN]
    ret
; AL = 0 (no sign), AH = one quarter turn, A = |A|.  Keeps the other registers.
SetCosine:
    mov ax, 100h
    mov [FA + SLOT_SIGN], al
    ret

; A = sin (|A| + AH x pi / 2) with the sign byte AL applied: x = |A| (first reduced below
; 2 pi from 2^29 up), q = x / (pi / 2) truncated, made even with the quarter turns by
; one more; then d = x - q pi / 2 (pi / 2 in four parts, so d is exact to far more bits
; than a double has) in [-pi / 2, pi / 2], and the series d - d^3 / 3! + ... of ten
; terms after d, its sign inverted for an odd half of the turns, with the 64 bits that
; KeepAllBits keeps.  Changes AX, BX, CX, DX, SI, DI, ES, B and the save areas.
SineAfterTurns:
    call KeepAllBits
    push bp
    push ax
    mov bp, sp                      ; [bp] the sign, [bp + 1] the quarter turns
    cmp word [FA + SLOT_EXPONENT], 3FFFh + 29
    jb .reduce
    mov si, TwoPi
    call DivideByConstant
    call FloatFraction
    mov si, TwoPi
    call MultiplyByConstant
.reduce:
    call PushFloat                  ; x
    mov si, HalfPi
    call DivideByConstant
    call FloatTruncate              ; q
    call FloatToInteger             ; its low bits
    add al, [bp + 1]
    test al, 1
    jz .even
    push ax
    call PushFloat
    call LoadOne
    call FloatAdd                   ; q + 1
    pop ax
    inc ax
.even:
    test al, 2
    jz .turned
    xor byte [bp], 80h              ; a half turn
.turned:
    call FloatNegate
    mov di, SAVED_Q
    call StoreSlotA                 ; -q
    call PopFloatA
    mov si, HalfPiParts
    mov cx, 4
    call AddMultiples               ; d
    mov cx, 10 | (SERIES_RATIO | SERIES_ALTERNATING) << 8
    mov bx, SineDenominators
    call Series
    pop ax
    pop bp
    call FloatZeroTest
    jz .done
    xor [FA + SLOT_SIGN], al
.done:
    ret

; 8087 version of FloatTan.  Changes AX, BX, CX, DX.
FloatTan8087:
    call FpuLoadA
    mov dx, 1
    jmp SineOrTangent8087
; A = tan A = sin A / cos A, both and the quotient with all 64 bits, then rounded to 53.
; Changes AX, BX, CX, DX, SI, DI, ES, B and the save areas.
FLOAT_PRIMITIVE FloatTan
    call PushFloat
    call SetSine
    call SineAfterTurns
    call PopFloatB
    call PushFloat                  ; sin
    call SwapFloatAB
    call SetCosine
    call SineAfterTurns
    call PopFloatB
    call FloatDivide
    jmp RoundedResult

; ST = x (A's double): A = sin (x + DH x pi / 2) (DL = 0) or tan x (DL = 1, DH = 0): |x|
; (first reduced by FPREM modulo 2 pi from 2^29 up), q = |x| / (pi / 2) rounded, d = |x| -
; q pi / 2 with pi / 2 in four parts (the products exact), |d| <= pi / 4, and P = q + DH.
; SIN: with y / x' = tan (|d| / 2) from FPTAN, 2 x' y / (x'^2 + y^2) = sin |d| for an
; even P, (x'^2 - y^2) / (x'^2 + y^2) = cos d for an odd one, inverted for P = 2 or 3 and
; for d < 0 with an even P.  TAN: y / x' = tan |d| for an even q, x' / y = -1 / tan |d|
; (inverted) for an odd q, inverted for d < 0.  Then x's sign.  Changes AX, BX, CX, DX.
SineOrTangent8087:
    FPU ftst
    FPU fnstsw [FA + SLOT_EXTENSION]
    fwait
    mov cl, [FA + SLOT_EXTENSION + 1]                ; C0 (bit 0): x is negative
    FPU fabs
    mov ax, [FA + SLOT_MANTISSA + 6]
    and ax, 7FF0h
    cmp ax, (1023 + 29) << 4
    jb .near
    FPU fld qword [cs:TwoPi]
    FPU fxch
.reduce:
    FPU fprem
    FPU fnstsw [FA + SLOT_EXTENSION]
    fwait
    test byte [FA + SLOT_EXTENSION + 1], 4          ; C2: not complete yet
    jnz .reduce
    FPU fstp st1
.near:
    FPU fld st0
    FPU fdiv qword [cs:HalfPi]
    FPU frndint                     ; q, x
    FPU fist dword [FA + SLOT_EXTENSION]
    mov bx, HalfPiParts
    mov ax, 4
    call SubtractMultiples8087
    FPU fstp st0                    ; d
    FPU ftst
    FPU fnstsw [FA + SLOT_EXTENSION + 2]
    FPU fabs
    fwait
    mov al, [FA + SLOT_EXTENSION]
    add al, dh                      ; P
    mov ah, [FA + SLOT_EXTENSION + 3]                ; C0: d < 0
    test dl, dl
    jz .sine
    xor cl, ah
    FPU fptan                       ; x', y
    test al, 1
    jz .divide
    FPU fxch
    xor cl, 1
    jmp short .divide
.sine:
    test al, 1
    jnz .turned
    xor cl, ah                      ; sin is odd, cos even
.turned:
    test al, 2
    jz .halve
    xor cl, 1
.halve:
    FPU fmul dword [cs:OneHalf]
    FPU fptan                       ; x', y
    FPU fld st1
    FPU fmul st0, st1
    FPU fadd st0, st0               ; 2 x' y, x', y
    FPU fxch st2
    FPU fmul st0, st0
    FPU fxch
    FPU fmul st0, st0               ; x'^2, y^2, 2 x' y
    test al, 1
    jz .sum
    FPU fld st0
    FPU fsub st0, st2
    FPU fstp st3                    ; x'^2, y^2, x'^2 - y^2
.sum:
    FPU faddp st1
.divide:
    FPU fdivp st1
    test cl, 1
    jz .positive
    FPU fchs
.positive:
    jmp FpuStoreA
; 8087 version of FloatAtn: FPATAN (|x|, 1) below 1, pi / 4 at 1, pi / 2 (FLDPI / 2) -
; FPATAN (1, |x|) above; then x's sign.  Changes AX, CX.
FloatAtn8087:
    call FpuLoadA
    FPU ftst
    FPU fnstsw [FA + SLOT_EXTENSION]
    fwait
    mov cl, [FA + SLOT_EXTENSION + 1]
    FPU fabs
    FPU fld1
    FPU fcom st1
    FPU fnstsw [FA + SLOT_EXTENSION]
    fwait
    mov ah, [FA + SLOT_EXTENSION + 1]
    sahf                            ; 1 against |x|
    je .one
    jb .above
    FPU fpatan
    jmp short .sign
.above:
    FPU fxch
    FPU fpatan
    FPU fldpi
    FPU fmul dword [cs:OneHalf]     ; pi / 2 to 64 bits
    FPU fsubrp st1
    jmp short .sign
.one:
    FPU fcompp
    FPU fld qword [cs:HalfPi]
    FPU fmul dword [cs:OneHalf]
.sign:
    test cl, 1
    jz .done
    FPU fchs
.done:
    jmp FpuStoreA
; A = atan A: with x = |A|, the series x - x^3 / 3 + ... of twenty terms after x up to
; 0.4, pi / 4 plus that of (x - 1) / (x + 1) up to 2.5, pi / 2 minus that of 1 / x
; above (pi / 2 to 64 bits); then A's sign, rounded to 53 bits.  Changes AX, BX, CX, DX, SI, DI, ES, B and the save areas.
FLOAT_PRIMITIVE FloatAtn
    call KeepAllBits
    mov al, 0
    xchg al, [FA + SLOT_SIGN]
    push ax
    mov si, TwoFifths
    call CompareWithConstant
    jbe .small
    mov si, FiveHalves
    call CompareWithConstant
    ja .large
    call RatioAroundOne
    call AtnSeries
    call PushFloat
    call LoadHalfPi
    call FloatHalve                 ; pi / 4
    jmp short .add
.large:
    call Reciprocal
    call AtnSeries
    call FloatNegate
    call PushFloat
    call LoadHalfPi
.add:
    call FloatAdd
    jmp short .sign
.small:
    call AtnSeries
.sign:
    pop ax
    or [FA + SLOT_SIGN], al
    jmp RoundedResult

; A = the series of atan A: twenty terms after A.  Changes AX, BX, CX, DX, SI, DI, ES,
; B and the save areas.
AtnSeries:
    mov cx, 20 | SERIES_ALTERNATING << 8
    mov bx, OddDenominators
    jmp Series

; ST1 = ST1 - ST0 x c1 - ST0 x c2 - ... for the AX doubles ck at CS:BX, one product and
; difference after the other (the products exact, as in AddMultiples).  Changes AX, BX.
SubtractMultiples8087:
    FPU fld qword [cs:bx]
    FPU fmul st0, st1
    FPU fsubp st2, st0
    add bx, 8
    dec ax
    jnz SubtractMultiples8087
    ret
