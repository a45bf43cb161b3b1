; SIN, COS, TAN and ATN.

; 8087 version of FloatCos: SIN (x + pi / 2).  Changes AX, CX, DX.
FloatCos8087:
    call FpuLoadA
    FPU fadd qword [cs:HalfPi]
    mov dl, 0
    jmp SineOrTangent8087
; A = cos A = sin (A + pi / 2).  Changes AX, BX, CX, DX, SI, DI, ES, B and the save
; areas.
FLOAT_PRIMITIVE FloatCos
    call PushFloat
    mov si, HalfPi
    call LoadConstant
    call FloatAdd
    jmp SoftSin

; 8087 version of FloatSin.  Changes AX, CX, DX.
FloatSin8087:
    call FpuLoadA
    mov dl, 0
    jmp SineOrTangent8087
; A = sin A: |A| reduced below 2 pi, then below pi (the sign inverted) and mirrored
; below pi / 2; then the series x - x^3 / 3! + ... of eight terms after x.  Changes AX,
; BX, CX, DX, SI, DI, ES, B and the save areas.
FLOAT_PRIMITIVE FloatSin
    mov al, 0
    xchg al, [FA + SLOT_SIGN]
    push ax                         ; the sign
    mov si, TwoPi
    call CompareWithConstant
    jb .belowTwoPi
    call SwapFloatAB
    call FloatDivide                ; x / 2 pi
    call FloatFraction
    call CopyFloatAB
    mov si, TwoPi
    call LoadConstant
    call FloatMultiply
.belowTwoPi:
    mov si, Pi
    call CompareWithConstant
    jb .belowPi
    call PushFloat
    call SwapFloatAB
    call FloatSubtract              ; x - pi
    pop ax
    xor al, 80h
    push ax
.belowPi:
    mov si, HalfPi
    call CompareWithConstant
    jb .series
    call FloatNegate
    call PushFloat
    mov si, Pi
    call LoadConstant
    call FloatAdd                   ; pi - x
.series:
    mov cx, 8 | (SERIES_RATIO | SERIES_ALTERNATING) << 8
    mov bx, SineDenominators
    call Series
    pop ax
    call FloatZeroTest
    jz .done
    xor [FA + SLOT_SIGN], al
.done:
    ret

; 8087 version of FloatTan.  Changes AX, CX, DX.
FloatTan8087:
    call FpuLoadA
    mov dl, 1
    jmp SineOrTangent8087
; A = tan A = sin A / cos A.  Changes AX, BX, CX, DX, SI, DI, ES, B and the save areas.
FLOAT_PRIMITIVE FloatTan
    call PushFloat
    call SoftSin
    call PopFloatB
    call PushFloat                  ; sin
    call SwapFloatAB
    call SoftCos
    call PopFloatB
    jmp FloatDivide

; ST = x: A = sin x (DL = 0) or tan x (DL = 1), through FPREM modulo pi / 2 (r, the
; quotient q) and FPTAN of r / 2 (or of (pi / 2 - r) / 2 for an odd q): with y / x' =
; tan (r / 2), sin = 2 x' y / (x'^2 + y^2), tan = 2 x' y / (x'^2 - y^2); the sign is x's,
; inverted by bit 1 of q for SIN and by bit 0 for TAN.  Changes AX, CX, DX.
SineOrTangent8087:
    FPU ftst
    FPU fnstsw [FA + SLOT_EXTENSION]
    fwait
    mov cl, [FA + SLOT_EXTENSION + 1]                ; C0 (bit 0): x is negative
    FPU fabs
    FPU fld qword [cs:HalfPi]
    FPU fxch
.reduce:
    FPU fprem
    FPU fnstsw [FA + SLOT_EXTENSION]
    fwait
    mov ah, [FA + SLOT_EXTENSION + 1]
    test ah, 4                      ; C2: not complete yet
    jnz .reduce
    test ah, 2                      ; C1 = bit 0 of q
    jz .even
    FPU fsubr st0, st1              ; pi / 2 - r
    xor cl, dl                      ; TAN: an odd q inverts the sign
.even:
    FPU fstp st1
    test dl, dl
    jnz .halve
    test ah, 40h                    ; C3 = bit 1 of q
    jz .halve
    xor cl, 1                       ; SIN: q = 2 or 3 inverts the sign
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
    test dl, dl
    jnz .tangent
    FPU faddp st1
    jmp short .divide
.tangent:
    FPU fsubrp st1
.divide:
    FPU fdivp st1
    test cl, 1
    jz .positive
    FPU fchs
.positive:
    jmp FpuStoreA
; 8087 version of FloatAtn: FPATAN (|x|, 1) below 1, pi / 4 at 1, pi / 2 - FPATAN (1, |x|)
; above; then x's sign.  Changes AX, CX.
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
    FPU fsubr qword [cs:HalfPi]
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
; A = atan A: with x = |A|, the series x - x^3 / 3 + ... of eight terms after x up to
; 0.4, pi / 4 plus that of (x - 1) / (x + 1) up to 2.5, pi / 2 minus that of 1 / x
; above; then A's sign.  Changes AX, BX, CX, DX, SI, DI, ES, B and the save areas.
FLOAT_PRIMITIVE FloatAtn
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
    mov si, HalfPi
    call LoadConstant
    call FloatHalve                 ; pi / 4
    jmp short .add
.large:
    call Reciprocal
    call AtnSeries
    call FloatNegate
    call PushFloat
    mov si, HalfPi
    call LoadConstant
.add:
    call FloatAdd
    jmp short .sign
.small:
    call AtnSeries
.sign:
    pop ax
    or [FA + SLOT_SIGN], al
    ret

; A = the series of atan A: eight terms after A.  Changes AX, BX, CX, DX, SI, DI, ES,
; B and the save areas.
AtnSeries:
    mov cx, 8 | SERIES_ALTERNATING << 8
    mov bx, OddDenominators
    jmp Series
