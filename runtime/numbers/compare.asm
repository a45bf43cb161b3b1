; Comparisons and the relational operators.

; 8087 version of FloatCompare.  Changes AX.
FloatCompare8087:
    call FpuLoadBA
    FPU fcompp
    FPU fnstsw [FA + SLOT_EXTENSION]
    fwait
    mov ah, [FA + SLOT_EXTENSION + 1]
    sahf                            ; C0 to CF, C3 to ZF
    ret
; Compares A with B: CF set when A < B, ZF set when A = B.  Changes AX, CX, DX.
FLOAT_PRIMITIVE FloatCompare
    mov dl, [FA + SLOT_SIGN]
    mov al, 0
    cmp dl, [FB + SLOT_SIGN]
    jne .order                      ; different signs: the negative one is less
    call CompareMagnitudes
    je .done
    sbb al, al                      ; 0FFh when |A| < |B|
.order:
    xor al, dl                      ; bit 7: A < B
    or al, 1
    shl al, 1
.done:
    ret

; Compares B with A: CF set when B < A, ZF set when B = A.  Changes AX, CX, DX.
FloatCompareBA:
    call FloatCompare
    je .done
    cmc
.done:
    ret

; 8087 version of FloatZeroTest.  Keeps every register.
FloatZeroTest8087:
    test word [FA + SLOT_MANTISSA + 6], 7FF0h
    ret
; ZF set when A is zero.  Keeps every register.
FLOAT_PRIMITIVE FloatZeroTest
    cmp word [FA + SLOT_EXPONENT], 0
    ret

; The relational operators, B (left) against A (right): A = -1.0 when the relation
; holds, 0 when not.
; B < A.  Changes AX, BX, CX, DX, SI, DI.
FloatLess:
    mov bl, 1
    jmp short Relation
; B = A.  Changes AX, BX, CX, DX, SI, DI.
FloatEqual:
    mov bl, 2
    jmp short Relation
; B <= A.  Changes AX, BX, CX, DX, SI, DI.
FloatLessEqual:
    mov bl, 3
    jmp short Relation
; B > A.  Changes AX, BX, CX, DX, SI, DI.
FloatGreater:
    mov bl, 4
    jmp short Relation
; B <> A.  Changes AX, BX, CX, DX, SI, DI.
FloatNotEqual:
    mov bl, 5
    jmp short Relation
; B >= A.  Changes AX, BX, CX, DX, SI, DI.
FloatGreaterEqual:
    mov bl, 6
; A = -1.0 when the order of B and A is among BL's bits (1 less, 2 equal, 4 greater),
; else 0.  Changes AX, BX, CX, DX, SI, DI.
Relation:
    call FloatCompareBA
    mov al, 1
    jb .test
    mov al, 2
    je .test
    mov al, 4
.test:
    test al, bl
    jnz .true
    jmp LoadZero
.true:
    jmp FloatMinusOne
