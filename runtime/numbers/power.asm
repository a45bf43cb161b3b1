; The power x ^ y.

; A = x^y for B = x (left), A = y (right): 1 for y = 0, 0 for x = 0; otherwise x^n by
; IntegerPower for y's integral part n (x's sign kept: (-2)^3 is -8, 3^2 exactly 9),
; times EXP(f x LOG x) when y has a fraction f = y - n.  n is 0 when y's integral part
; does not fit 16 bits, so the whole of y goes through the logarithm.  Changes AX, BX,
; CX, DX, SI, DI, ES, B and the save areas.
FLOAT_PRIMITIVE FloatPower
; With an 8087 the same steps run, each a primitive that start-up redirected: the patch
; is a jump to the next instruction.  Changes AX, BX, CX, DX, SI, DI, ES, B and the
; save areas.
FloatPower8087:
    call FloatZeroTest
    jz LoadOne                      ; x^0 = 1, 0^0 too
    push bp
    call PushFloatB                 ; x
    call PushFloat                  ; x, y
    call SwapFloatAB
    call FloatZeroTest
    jz .zero                        ; 0^y = 0
    call SwapFloatAB
    call FloatToInteger
    cwd
    cmp dx, cx
    je .fits
    xor ax, ax
.fits:
    mov bp, ax                      ; n
    call IntegerToFloat
    call FloatSubtract              ; f = y - n; x stays on the stack
    call FloatZeroTest
    jz .integral
    call PopFloatB
    call PushFloatB
    call PushFloat                  ; x, f
    call SwapFloatAB
    call FloatLog
    call PopFloatB
    call FloatMultiply
    call FloatExp                   ; EXP(f x LOG x)
    call PopFloatB
    call PushFloat
    call SwapFloatAB
    mov ax, bp
    call IntegerPower               ; x^n
    call PopFloatB
    pop bp
    jmp FloatMultiply
.integral:
    call PopFloatA
    mov ax, bp
    pop bp
    jmp IntegerPower
.zero:
    add sp, 24
    pop bp
    ret
