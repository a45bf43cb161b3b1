; Floating point: comparisons and the relational operators, the conversions to and from
; integers, truncation and fraction, the operations on A alone, and the operators on
; truncated integers and counts.  Without an 8087 the results differ where the text
; says (integers from 2^31 up, the overflow value, doubling beyond the range); in DOSBox
; the 8087 versions run.
; layout: 1476,64,16,16
%include "float_test.inc"

; Label %1, B = %2, A = %3: FloatCompareBA and FloatCompare as <, = or >.
%macro COMPARE 3
    PRINT %1
    LOAD %2
    call PushFloat
    LOAD %3
    call PopFloatB
    call FloatCompareBA
    call ShowOrder
    call FloatCompare
    call ShowOrder
    call Separator
%endmacro

; Label %1, then for B = %2 and A = %3 the six relational operators (less, equal,
; less or equal, greater, not equal, greater or equal): T for -1, F for 0.
%macro RELATIONS 3
    PRINT %1
%assign which 0
%rep 6
    LOAD %2
    call PushFloat
    LOAD %3
    call PopFloatB
    mov bx, which
    call [cs:relations + bx]
    call ShowTruth
%assign which which + 2
%endrep
    call Separator
%endmacro

; Label %1, A = %2 converted to an integer: CX:AX in hex.
%macro TO_INTEGER 2
    PRINT %1
    LOAD %2
    call FloatToInteger
    push ax
    xchg ax, cx
    call ShowHex
    pop ax
    call ShowHex
    call Separator
%endmacro

; Label %1, A = the integer %2 converted; shows A.
%macro FROM_INTEGER 2
    PRINT %1
    mov ax, %2
    call IntegerToFloat
    call ShowA
%endmacro

TestMain:
    COMPARE "1?2 ", 1.0, 2.0
    COMPARE "2?1 ", 2.0, 1.0
    COMPARE "2?2 ", 2.0, 2.0
    COMPARE "-1?1 ", -1.0, 1.0
    COMPARE "1?-1 ", 1.0, -1.0
    COMPARE "-2?-1 ", -2.0, -1.0
    COMPARE "0?-1 ", 0.0, -1.0
    COMPARE "0?0 ", 0.0, 0.0
    COMPARE "e?0 ", 1e-300, 0.0
    RELATIONS "1r2 ", 1.0, 2.0
    RELATIONS "2r2 ", 2.0, 2.0
    RELATIONS "3r-2 ", 3.0, -2.0
    TO_INTEGER "i40000.5 ", 40000.5
    TO_INTEGER "i1e10 ", 1e10
    TO_INTEGER "i-32768 ", -32768.0
    TO_INTEGER "i-2.5 ", -2.5
    TO_INTEGER "i.99 ", 0.99
    TO_INTEGER "i3e9 ", 3e9
    TO_INTEGER "i-3e9 ", -3e9
    TO_INTEGER "i2^31-1 ", 2147483647.0
    TO_INTEGER "i-2^31+1 ", -2147483647.0
    FROM_INTEGER "f-32768 ", -32768
    FROM_INTEGER "f0 ", 0
    FROM_INTEGER "f12345 ", 12345
    FROM_INTEGER "f-1 ", -1
    UNARY "t-2.5 ", FloatTruncate, -2.5
    UNARY "t2.9 ", FloatTruncate, 2.9
    UNARY "t1e18 ", FloatTruncate, 1e18
    UNARY "t.5 ", FloatTruncate, 0.5
    UNARY "t-.5 ", FloatTruncate, -0.5
    UNARY "t2^51+.5 ", FloatTruncate, 2251799813685248.5
    UNARY "r-2.75 ", FloatFraction, -2.75
    UNARY "r.25 ", FloatFraction, 0.25
    UNARY "r1e18 ", FloatFraction, 1e18
    UNARY "r3 ", FloatFraction, 3.0
    UNARY "r2^51+.5 ", FloatFraction, 2251799813685248.5
    UNARY "g-3 ", FloatSign, -3.0
    UNARY "g0 ", FloatSign, 0.0
    UNARY "ge ", FloatSign, 1e-300
    UNARY "a-2.5 ", FloatAbs, -2.5
    UNARY "n0 ", FloatNegate, 0.0
    UNARY "n3 ", FloatNegate, 3.0
    UNARY "m ", FloatMinusOne, 5.0
    UNARY "x1.5 ", FloatDouble, 1.5
    UNARY "x1e308 ", FloatDouble, 1e308
    UNARY "h3 ", FloatHalve, 3.0
    UNARY "he ", FloatHalve, 0x1p-1022
    UNARY "v ", FloatOverflow, 5.0
    PRINT "z0 "
    LOAD 0.0
    call ShowZero
    PRINT "z-e "
    LOAD -1e-300
    call ShowZero
    call Separator
    OPERANDS "7%3 ", FloatModulo, 7.0, 3.0
    OPERANDS "-7%3 ", FloatModulo, -7.0, 3.0
    OPERANDS "7.9%2.5 ", FloatModulo, 7.9, 2.5
    OPERANDS "12&10 ", FloatAnd, 12.0, 10.0
    OPERANDS "-1&255 ", FloatAnd, -1.0, 255.0
    OPERANDS "12|3 ", FloatOr, 12.0, 3.0
    OPERANDS "5^1 ", FloatXor, 5.0, 1.0
    OPERANDS "3<<2 ", FloatShiftLeft, 3.0, 2.0
    OPERANDS "12>>3 ", FloatShiftRight, 12.0, 3.0
    OPERANDS "5<<0 ", FloatShiftLeft, 5.0, 0.0
    OPERANDS "2.5<<-1 ", FloatShiftLeft, 2.5, -1.0
    ret

relations:
    dw FloatLess, FloatEqual, FloatLessEqual, FloatGreater, FloatNotEqual, FloatGreaterEqual

; The flags of a comparison as <, = or >.
ShowOrder:
    mov al, '<'
    jb .show
    mov al, '='
    je .show
    mov al, '>'
.show:
    jmp PutChar

; A as T (-1), F (0) or ? (anything else).
ShowTruth:
    call FloatToInteger
    mov bl, 'T'
    cmp ax, -1
    je .show
    mov bl, 'F'
    test ax, ax
    je .show
    mov bl, '?'
.show:
    mov al, bl
    jmp PutChar

; Z when FloatZeroTest finds A zero, N otherwise.
ShowZero:
    call FloatZeroTest
    mov al, 'Z'
    je .show
    mov al, 'N'
.show:
    call PutChar
    mov al, ' '
    jmp PutChar
