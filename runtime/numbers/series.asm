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

; A = A / AX.  Changes AX, BX, CX, DX, SI, DI, ES, B.
DivideByInteger:
    push ax
    call CopyFloatAB
    pop ax
    call IntegerToFloat
    jmp FloatDivide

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

; Compares A with the double at CS:SI: CF set when A is the smaller, ZF when they are
; equal.  A is kept, B = the constant.  Changes AX, BX, CX, DX, SI, DI, ES.
CompareWithConstant:
    push si
    call CopyFloatAB
    pop si
    call LoadConstant
    call SwapFloatAB
    jmp FloatCompare

; A = the overflow value negated (LOG of 0 or less).  Changes AX.
NegatedOverflow:
    call FloatOverflow
    jmp FloatNegate

HalfPi:     dq 1.5707963267948966
Pi:         dq 3.141592653589793
TwoPi:      dq 6.283185307179586
Ln2:        dq 0.6931471805599453
E:          dq 2.718281828459045
TwoFifths:  dq 0.4
FiveHalves: dq 2.5
OneHalf:    dd 0.5                  ; for the 8087's halving
roundDown:  dw 077Fh                ; 8087 control word: round toward minus infinity

; The denominators: 3, 5, ... for LOG (6 terms) and ATN (8), the factorial steps of
; SIN, and 2, 3, ... for EXP's series of e^y - 1.
OddDenominators:  dw 3, 5, 7, 9, 11, 13, 15, 17
SineDenominators: dw 6, 20, 42, 72, 110, 156, 210, 272
ExpDenominators:  dw 2, 3, 4, 5, 6, 7, 8, 9
