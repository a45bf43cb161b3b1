; Floating point: loads and stores of doubles, singles and array elements, addition,
; subtraction, multiplication and division, the moves between A, B and the stack, as
; the run-time computes them.  Without an
; 8087 the software results differ where the text says (singles truncated, sums not
; rounded, the overflow values); in DOSBox the 8087 versions run.
; layout: 1476,64,16,16
%include "float_test.inc"

; Label %1, the double %2 stored as a single; shows the single's 8 hex digits.
%macro SINGLE 2
    PRINT %1
    LOAD %2
    xor di, di
    call StoreSingle
    mov cx, 2
    mov si, 2
    call ShowFloatWords
%endmacro

; Label %1, the single with the bits %2 loaded into A; shows A.
%macro FROM_SINGLE 2
    PRINT %1
    mov es, [State.floatAreaSegment]
    mov word [es:0], (%2) & 0FFFFh
    mov word [es:2], (%2) >> 16
    xor ax, ax
    call LoadSingle
    call ShowA
%endmacro

TestMain:
    UNARY "d.1 ", FloatAbs, 0.1
    UNARY "d-2.5 ", FloatAbs, -2.5
    UNARY "d1e300 ", FloatAbs, 1e300
    UNARY "d0 ", FloatAbs, 0.0
    SINGLE "s.1 ", 0.1
    SINGLE "s-2.5 ", -2.5
    SINGLE "s1e300 ", 1e300
    SINGLE "s0 ", 0.0
    SINGLE "s1e-30 ", 1e-30
    FROM_SINGLE "l.1 ", 3DCCCCCDh
    FROM_SINGLE "l-2.5 ", 0C0200000h
    FROM_SINGLE "lmax ", 7F7FFFFFh
    FROM_SINGLE "l0 ", 0
    PRINT "ed "                     ; a double element, stored and loaded back
    LOAD 0.1
    mov dx, 1
    mov di, 2
    call StoreDoubleElement
    call LoadZero
    mov dx, 1
    mov ax, 2
    call LoadDoubleElement
    call ShowA
    PRINT "es "                     ; a single element next to it
    LOAD -2.5
    mov dx, 1
    mov di, 10
    call StoreSingleElement
    call LoadZero
    mov dx, 1
    mov ax, 10
    call LoadSingleElement
    call ShowA
    STACKED "+ ", FloatAdd, 1.5, 2.25
    STACKED "+ ", FloatAdd, 5.0, -3.0
    STACKED "+ ", FloatAdd, -5.0, 3.0
    STACKED "+ ", FloatAdd, 0.0, -7.0
    STACKED "+ ", FloatAdd, -7.0, 0.0
    STACKED "+ ", FloatAdd, 1e300, -1e300
    STACKED "+ ", FloatAdd, 0.1, 0.2
    STACKED "+ ", FloatAdd, 1e20, 1.0
    STACKED "+ ", FloatAdd, -0.75, 1e-5
    PRINT "+- "                     ; (1 + 2^-60) - 1: the software sum keeps 64 bits
    LOAD 1.0
    call PushFloat
    LOAD 0x1p-60
    call FloatAdd
    call PushFloat
    LOAD 1.0
    call FloatSubtract
    call ShowA
    STACKED "- ", FloatSubtract, 3.0, 5.0
    STACKED "- ", FloatSubtract, 0.3, 0.1
    STACKED "- ", FloatSubtract, 2.5, 2.5
    OPERANDS "* ", FloatMultiply, 0.1, 3.0
    OPERANDS "* ", FloatMultiply, 1.1, 1.1
    OPERANDS "* ", FloatMultiply, -2.0, 0.5
    OPERANDS "* ", FloatMultiply, 1e300, 1e300
    OPERANDS "* ", FloatMultiply, 1e-300, 1e-300
    OPERANDS "* ", FloatMultiply, 0.0, 5.0
    OPERANDS "* ", FloatMultiply, 3.0, -7.0
    OPERANDS "* ", FloatMultiply, 0x1.fffffffffffffp0, 0x1.0000000000001p0
    OPERANDS "/ ", FloatDivide, 1.0, 3.0
    OPERANDS "/ ", FloatDivide, 2.0, 3.0
    OPERANDS "/ ", FloatDivide, -1.0, 3.0
    OPERANDS "/ ", FloatDivide, 10.0, 4.0
    OPERANDS "/ ", FloatDivide, 1.0, 0.0
    OPERANDS "/ ", FloatDivide, -1.0, 0.0
    OPERANDS "/ ", FloatDivide, 0.0, 5.0
    OPERANDS "/ ", FloatDivide, 1e300, 1e-300
    OPERANDS "/ ", FloatDivide, 1e-300, 1e300
    PRINT "pb "                     ; B pushed and popped into A
    LOAD 1.5
    call CopyFloatAB
    LOAD 2.5
    call PushFloatB
    LOAD 3.5
    call PopFloatA
    call ShowA
    PRINT "sw "                     ; A and B exchanged
    LOAD 1.5
    call PushFloat
    LOAD 2.5
    call PopFloatB
    call SwapFloatAB
    call ShowA
    PRINT "lz "
    LOAD 2.5
    call LoadZero
    call ShowA
    ret
