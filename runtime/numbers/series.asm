; What the software functions share: the series evaluator, the integral power, the
; reciprocal, constants and moving values between A and the three save areas.

SAVED_S equ State.numberBuffer          ; the save areas: the series' sum,
SAVED_R equ State.numberBuffer + 32     ; its running power or term,
SAVED_Q equ State.secondResultBuffer    ; and the factor of each step

SERIES_RATIO equ 1                      ; the form flags (CH of Series)
SERIES_ALTERNATING equ 2
SERIES_LINEAR equ 4

; A = S, the sum of x = A and CL terms after it, each from the one before: with q = x^2
; (x itself when linear, negated when alternating) and d the next word at CS:BX, the
; power form takes P = P x q (P starting at x) and adds P / d, the ratio form takes
; T = T x q / d (T starting at x) and adds T.  CH = the form flags.  Changes AX, BX,
; CX, DX, SI, DI, ES, B and the save areas.
Series:
    push bp
    push bx
    push cx
    mov bp, sp                      ; [bp] terms, [bp + 1] flags, [bp + 2] denominators
    mov di, SAVED_S
    call StoreSlotA
    mov di, SAVED_R
    call StoreSlotA
    test byte [bp + 1], SERIES_LINEAR
    jnz .factor
    call CopyFloatAB
    call FloatMultiply
    test byte [bp + 1], SERIES_ALTERNATING
    jz .factor
    call FloatNegate
.factor:
    mov di, SAVED_Q
    call StoreSlotA
.term:
    mov si, SAVED_Q
    mov di, FB
    call CopySlot
    mov si, SAVED_R
    call LoadSlotA
    call FloatMultiply              ; P x q or T x q
    mov bx, [bp + 2]
    mov ax, [cs:bx]
    inc bx
    inc bx
    mov [bp + 2], bx
    test byte [bp + 1], SERIES_RATIO
    jz .running
    call DivideByInteger            ; T x q / d
.running:
    push ax
    mov di, SAVED_R
    call StoreSlotA
    pop ax
    test byte [bp + 1], SERIES_RATIO
    jnz .add
    call DivideByInteger            ; P / d
.add:
    call PushFloat
    mov si, SAVED_S
    call LoadSlotA
    call FloatAdd
    mov di, SAVED_S
    call StoreSlotA
    dec byte [bp]
    jnz .term
    pop cx
    pop bx
    pop bp
    ret

; A = A / AX for 2 <= AX < 8000h in the software form: the mantissa divided a word at a
; time from the top and a fifth word below it, which gives the bits that normalising
; brings up, so all 64 are kept before the rounding.  Changes AX, BX, CX, DX, SI, DI.
DivideByInteger:
    cmp word [FA + SLOT_EXPONENT], 0
    je .done                        ; 0 stays 0
    push bp
    xchg ax, bp                     ; the divisor
    mov si, FA + SLOT_MANTISSA + 6
    mov cx, 4
    xor dx, dx
.word:
    mov ax, [si]
    div bp
    push ax
    dec si
    dec si
    loop .word
    xor ax, ax
    div bp                          ; the fifth word
    xchg ax, di
    pop ax
    pop bx
    pop cx
    pop dx                          ; not 0: the divisor is below the top word
    mov si, [FA + SLOT_EXPONENT]
.normalise:
    test dh, dh
    js .rounded
    shl di, 1
    rcl ax, 1
    rcl bx, 1
    rcl cx, 1
    rcl dx, 1
    dec si
    jmp short .normalise
.rounded:
    pop bp
    xor di, di
    jmp NormaliseRounded
.done:
    ret

; A = 1 / A.  Changes AX, BX, CX, DX, SI, DI, ES, B.
Reciprocal:
    call CopyFloatAB
    call LoadOne
    call SwapFloatAB
    jmp FloatDivide

; A = 1.  Changes AX, BX, CX, DX, SI, DI.
LoadOne:
    mov ax, 1
    jmp IntegerToFloat

; A = (A - 1) / (A + 1).  Changes AX, BX, CX, DX, SI, DI, ES, B.
RatioAroundOne:
    call PushFloat
    call LoadOne
    call FloatSubtract              ; x - 1
    call PushFloat
    call PushFloat
    mov ax, 2
    call IntegerToFloat
    call FloatAdd                   ; x - 1 + 2
    call PopFloatB
    jmp FloatDivide

; A = x^n for x = A, n = AX: squaring and multiplying by x along n's bits from the
; top, so integral powers are exact where the product is and keep x's sign; 1 for
; n = 0, the reciprocal of x^-n for a negative n.  Every step is a primitive, so both
; paths use this.  Changes AX, BX, CX, DX, SI, DI, ES, B.
IntegerPower:
    test ax, ax
    jz LoadOne
    push bp
    push ax
    cwd
    xor ax, dx
    sub ax, dx
    xchg ax, bp                     ; |n| (32768 for -32768)
    call PushFloat                  ; x, for the multiplications
    stc
    rcl bp, 1                       ; a marker bit after n's bits
.leading:
    jc .next                        ; n's leading 1 is x itself
    shl bp, 1
    jmp short .leading
.square:
    pushf
    call CopyFloatAB
    call FloatMultiply
    popf
    jnc .next
    call PopFloatB
    call PushFloatB
    call FloatMultiply
.next:
    shl bp, 1
    jnz .square                     ; until the marker goes out
    add sp, 12
    pop ax
    pop bp
    test ax, ax
    js Reciprocal
    ret

; Copies A to the slot at DI.  Changes AX, CX, SI, DI.
StoreSlotA:
    mov si, FA
    jmp CopySlot
; A = the slot at SI.  Changes AX, CX, SI, DI.
LoadSlotA:
    mov di, FA
    jmp CopySlot

; A = the double at CS:SI, in the software form.  Changes AX, BX, CX, DX, SI, DI, ES.
LoadConstant:
    push ds
    pop es
    mov di, FA + SLOT_MANTISSA
    mov cx, 4
.copy:
    cs lodsw
    stosw
    loop .copy
    jmp SoftFromDouble

; B = A, A = the double at CS:SI.  Changes AX, BX, CX, DX, SI, DI, ES.
ConstantAfterA:
    push si
    call CopyFloatAB
    pop si
    jmp short LoadConstant
; A = A / the double at CS:SI, B = A before.  Changes AX, BX, CX, DX, SI, DI, ES, B.
DivideByConstant:
    call ConstantAfterA
    jmp FloatDivide
; A = A x the double at CS:SI, B = A before.  Changes AX, BX, CX, DX, SI, DI, ES, B.
MultiplyByConstant:
    call ConstantAfterA
    jmp FloatMultiply
; Compares A with the double at CS:SI: CF set when A is the smaller, ZF when they are
; equal.  A is kept, B = the constant.  Changes AX, BX, CX, DX, SI, DI, ES.
CompareWithConstant:
    call ConstantAfterA
    call SwapFloatAB
    jmp FloatCompare

; A = A + Q x c1 + Q x c2 + ... for Q = the save area SAVED_Q and the CX doubles ck at
; CS:SI, one product and sum after the other: with constants of few bits (HalfPiParts,
; Ln2Parts) the products are exact and the 64-bit sums keep a reduction by pi / 2 or
; ln 2 to far more bits than a double has.  Changes AX, BX, CX, DX, SI, DI, ES, B.
AddMultiples:
    push bp
    mov bp, si
.part:
    push cx
    call PushFloat
    mov si, SAVED_Q
    call LoadSlotA
    mov si, bp
    call MultiplyByConstant
    call FloatAdd
    add bp, 8
    pop cx
    loop .part
    pop bp
    ret

; A = pi / 2 to 64 bits, the sum of its parts.  Changes AX, BX, CX, DX, SI, DI, ES, B and
; the save area SAVED_Q.
LoadHalfPi:
    call LoadOne
    mov di, SAVED_Q
    call StoreSlotA
    call LoadZero
    mov si, HalfPiParts
    mov cx, 4
    jmp short AddMultiples

; Until RoundedResult the software multiply and divide keep the 64 bits of their results
; (truncated), so that a function's steps lose far less than its one rounding at the
; end.  Keeps every register.
KeepAllBits:
    mov byte [cs:allBitsKept], 1
    ret
; A rounded to 53 bits, and the multiply and divide round again.  Changes AX.
RoundedResult:
    mov byte [cs:allBitsKept], 0
    jmp SoftRound
allBitsKept: db 0

; A = the overflow value negated (LOG of 0 or less).  Changes AX.
NegatedOverflow:
    call FloatOverflow
    jmp FloatNegate

HalfPi:     dq 1.5707963267948966   ; the double nearest pi / 2
; pi / 2 and ln 2 as sums of doubles whose leading ones have so few bits (24 each of
; pi / 2, 42 of ln 2) that their products with a quotient below 2^29 (2^11) are exact.
HalfPiParts: dq 0x1.921fb6p+0, -0x1.777a5cp-25, -0x1.ee59dap-50, 0x1.98a2e03707345p-77
Ln2Parts:   dq 0x1.62e42fefa38p-1, 0x1.ef35793c7673p-45
TwoPi:      dq 6.283185307179586
TwoFifths:  dq 0.4
FiveHalves: dq 2.5
OneHalf:    dd 0.5                  ; for the 8087's halving
roundDown:  dw 077Fh                ; 8087 control word: round toward minus infinity

; The denominators: 3, 5, ... for LOG (10 terms) and ATN (20), the factorial steps of
; SIN (10), and 2, 3, ... for EXP's series of e^y - 1 (13).
OddDenominators:  dw 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33, 35, 37, 39, 41
SineDenominators: dw 6, 20, 42, 72, 110, 156, 210, 272, 342, 420
ExpDenominators:  dw 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14
