; The numeric functions, the power, the floating FOR steps and the random generator as
; a compiled program calls them.  Floating results are shown scaled and rounded to
; integers, so a coprocessor computing in double precision shows the same digits.
; layout: 1476,64,0,0
%include "console_test.inc"

; A = f(x), then shown x scale, rounded.
%macro UNARY 3                      ; routine, x, scale
    call LoadInlineDouble
    dq %2
    call %1
    call ShowScaled
    dq %3
%endmacro

; A = x ^ y, then shown x scale, rounded.
%macro POWER 3                      ; x, y, scale
    call LoadInlineDouble
    dq %1
    call PushFloat
    call LoadInlineDouble
    dq %2
    call PopFloatB
    call FloatPower
    call ShowScaled
    dq %3
%endmacro

; FOR v = start TO limit STEP step with the control variable at 0 of the FloatArea:
; shows the number of passes and the variable at the end x 100.  A step of ONE takes
; the STEP 1 entry.
%macro FOR_LOOP 5                   ; Single or Double, start, limit, step, the jump that loops
    call LoadInlineDouble
    dq %2
    mov di, 0
    call Store%1
    mov word [cs:passes], 0
%%pass:
    inc word [cs:passes]
%ifidn %4, ONE
    call LoadInlineDouble
    dq %3
    mov di, 0
    call FloatForStep1%1
%else
    call LoadInlineDouble
    dq %3
    call PushFloat
    call LoadInlineDouble
    dq %4
    call PopFloatB
    mov di, 0
    call FloatForStep%1
%endif
    %5 %%pass
    mov ax, [cs:passes]
    call ShowInteger
    mov ax, 0
    call Load%1
    call ShowScaled
    dq 100.0
%endmacro

TestMain:
    PRINT "RANDOMIZE 1, RND(10): "
    mov ax, 1
    call Randomize
    mov cx, 8
.rnd:
    push cx
    mov ax, 10
    call Random
    call ShowInteger
    pop cx
    loop .rnd
    call NewLine
    PRINT "MAYBE: "
    mov cx, 8
.maybe:
    push cx
    call Maybe
    call ShowInteger
    pop cx
    loop .maybe
    call NewLine
    PRINT "ABS SGN << >>: "
    mov ax, -5
    call IntegerAbs
    call ShowInteger
    mov ax, -7
    call IntegerSign
    call ShowInteger
    mov ax, 4
    mov bx, 3
    call IntegerShiftLeft
    call ShowInteger
    mov ax, 1
    mov bx, -1
    call IntegerShiftRight
    call ShowInteger
    call NewLine

    PRINT "SQR LOG EXP: "
    UNARY FloatSqr, 2.0, 10000.0
    UNARY FloatSqr, -4.0, 10000.0
    UNARY FloatLog, 10.0, 10000.0
    UNARY FloatLog, 0.001, 1000.0
    UNARY FloatExp, 1.0, 10000.0
    UNARY FloatExp, -2.5, 10000.0
    UNARY FloatExp, 0.0, 1.0
    call NewLine
    PRINT "SIN COS TAN ATN: "
    UNARY FloatSin, 1.0, 10000.0
    UNARY FloatSin, -100.0, 10000.0
    UNARY FloatCos, 1.0, 10000.0
    UNARY FloatCos, 4.0, 10000.0
    UNARY FloatTan, 1.0, 10000.0
    UNARY FloatTan, -2.0, 10000.0
    UNARY FloatAtn, 1.0, 10000.0
    UNARY FloatAtn, -3.0, 10000.0
    UNARY FloatAtn, 0.25, 10000.0
    call NewLine
    PRINT "Near multiples of pi / 2: "
    UNARY FloatSin, 3.141592653589793, 1e20
    UNARY FloatCos, 1.5707963267948966, 1e20
    UNARY FloatCos, 4.71238898038469, 1e20
    UNARY FloatTan, 1.5707963, 0.0001
    UNARY FloatSin, 1e6, 10000.0
    call NewLine
    PRINT "^: "
    POWER 0.0, 0.0, 1.0
    POWER 0.0, 2.0, 1.0
    POWER -2.0, 3.0, 1.0
    POWER 3.0, 2.0, 1.0
    POWER 2.0, -2.0, 100.0
    POWER 2.0, 0.5, 10000.0
    POWER 10.0, -3.5, 10000000.0
    call NewLine
    PRINT "FOR: "
    FOR_LOOP Double, 0.0, 1.0, 0.25, jae
    FOR_LOOP Single, 2.0, 0.0, -0.5, jae
    FOR_LOOP Single, 1.0, 3.0, ONE, jae
    FOR_LOOP Double, 5.0, 3.0, ONE, jae
    call NewLine
    ret

; Shows A x the double after the call, rounded to the nearest integer; returns past the
; double (copied to 8 in the FloatArea to be loaded).
ShowScaled:
    pop si
    mov es, [State.floatAreaSegment]
    mov di, 8
    mov cx, 4
.copy:
    cs lodsw
    stosw
    loop .copy
    push ds
    pop es
    push si
    call PushFloat
    mov ax, 8
    call LoadDouble
    call PopFloatB
    call FloatMultiply
    call PushFloat
    call FloatSign
    call FloatHalve
    call FloatAdd                   ; A + 0.5 with A's sign, then truncated
    call FloatToInteger
    ; fall through

; AX in decimal, signed, and a space.
ShowInteger:
    test ax, ax
    jns .positive
    push ax
    mov al, '-'
    call PutChar
    pop ax
    neg ax
.positive:
    xchg dx, ax
    mov cx, 1
    call PrintDecimal
    mov al, ' '
    jmp PutChar

passes:
    dw 0
