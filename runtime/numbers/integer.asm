; Integers and integral parts: conversions, truncation, fraction, and the operators
; that work on truncated integers (MOD, AND, OR, XOR) or on a count (<<, >>).
; Truncation with the 8087 runs under the control word 1F7Fh (round toward zero, affine infinities).

; 8087 version of FloatToInteger: 0 when |A| < 1 or |A| >= 2^31.  Changes AX, CX.
FloatToInteger8087:
    mov ax, [FA + SLOT_MANTISSA + 6]
    and ax, 7FF0h
    cmp ax, 1023 << 4
    jb .zero
    cmp ax, (1023 + 31) << 4
    jae .zero
    call FpuLoadA
    call FpuTruncate
    FPU fistp dword [FA + SLOT_EXTENSION]
    fwait
    mov ax, [FA + SLOT_EXTENSION]
    mov cx, [FA + SLOT_EXTENSION + 2]
    ret
.zero:
    xor ax, ax
    xor cx, cx
    ret
; CX:AX = A truncated toward zero to a 32-bit integer (two's complement); 0 when
; |A| < 1 or |A| >= 2^32.  AX is the integer result.  Changes DX, SI.
FLOAT_PRIMITIVE FloatToInteger
    mov si, [FA + SLOT_EXPONENT]
    sub si, 3FFFh
    jb FloatToInteger8087.zero
    mov cx, 31
    sub cx, si
    jb FloatToInteger8087.zero
    mov ax, [FA + SLOT_MANTISSA + 4]    ; the top 32 mantissa bits
    mov dx, [FA + SLOT_MANTISSA + 6]
    cmp cl, 16
    jb .shift
    mov ax, dx
    xor dx, dx
    sub cl, 16
.shift:
    jcxz .signed
.bit:
    shr dx, 1
    rcr ax, 1
    loop .bit
.signed:
    test byte [FA + SLOT_SIGN], 80h
    jz .done
    neg dx
    neg ax
    sbb dx, 0
.done:
    mov cx, dx
    ret

; 8087 version of IntegerToFloat.  Keeps the other registers.
IntegerToFloat8087:
    mov [FA + SLOT_EXTENSION], ax
    FPU fild word [FA + SLOT_EXTENSION]
    jmp FpuStoreA
; A = AX (signed), exactly.  Changes AX, BX, CX, DX, SI, DI.
FLOAT_PRIMITIVE IntegerToFloat
    cwd
    mov [FA + SLOT_SIGN], dh        ; 0FFh for a negative value
    and byte [FA + SLOT_SIGN], 80h
    xor ax, dx
    sub ax, dx                      ; the magnitude (8000h for -32768)
    xor bx, bx
    xor cx, cx
    xor dx, dx
    xor di, di
    mov si, 3FFFh + 63
    jmp NormaliseToA

; 8087 version of FloatTruncate.  Keeps every register.
FloatTruncate8087:
    call FpuLoadA
    call FpuTruncate
    jmp FpuStoreA
; A = A truncated toward zero (INT, FIX, CINT): the mantissa bits below the binary
; point cleared.  Changes AX, BX, CX, DX, SI, DI.
FLOAT_PRIMITIVE FloatTruncate
    mov dl, 0
    jmp short IntegralPart

; 8087 version of FloatFraction.  Keeps every register.
FloatFraction8087:
    call FpuLoadA
    FPU fld st0
    call FpuTruncate
    FPU fsubp st1
    jmp FpuStoreA
; A = A minus its integral part (FRAC), with A's sign: only the mantissa bits below
; the binary point kept, then normalised.  Changes AX, BX, CX, DX, SI, DI.
FLOAT_PRIMITIVE FloatFraction
    mov dl, 0FFh
; DL = 0: A = its integral part; DL = 0FFh: A = its fraction.  Changes AX, BX, CX, DX,
; SI, DI.
IntegralPart:
    mov cx, [FA + SLOT_EXPONENT]
    sub cx, 3FFFh
    jb .belowOne
    cmp cx, 63
    jae .integral
    inc cx                          ; the integral bits from the top
    mov si, FA + SLOT_MANTISSA + 7
.byte:
    mov al, 0FFh
    sub cx, 8
    jae .mask
    add cx, 8
    shr al, cl
    not al
    xor cx, cx
.mask:
    xor al, dl
    and [si], al
    dec si
    cmp si, FA + SLOT_MANTISSA
    jae .byte
    test dl, dl
    jz .done
    mov ax, [FA + SLOT_MANTISSA]
    mov bx, [FA + SLOT_MANTISSA + 2]
    mov cx, [FA + SLOT_MANTISSA + 4]
    mov dx, [FA + SLOT_MANTISSA + 6]
    mov si, [FA + SLOT_EXPONENT]
    xor di, di
    jmp NormaliseToA
.belowOne:
    not dl
.integral:
    test dl, dl
    jz .done
    jmp LoadZero
.done:
    ret

; The integer operators on floating operands, B (left) and A (right) truncated to
; integers (FloatToInteger) and the result converted back into A.
; B MOD A: the left value sign-extended to 32 bits divided by the right one (a zero
; divisor raises the divide trap).  Changes AX, BX, CX, DX, SI, DI.
FloatModulo:
    call IntegerOperands
    cwd
    idiv bx
    xchg ax, dx
    jmp IntegerToFloat
; B AND A.  Changes AX, BX, CX, DX, SI, DI.
FloatAnd:
    call IntegerOperands
    and ax, bx
    jmp IntegerToFloat
; B OR A.  Changes AX, BX, CX, DX, SI, DI.
FloatOr:
    call IntegerOperands
    or ax, bx
    jmp IntegerToFloat
; B XOR A.  Changes AX, BX, CX, DX, SI, DI.
FloatXor:
    call IntegerOperands
    xor ax, bx
    jmp IntegerToFloat
; AX = B truncated to an integer, BX = A truncated; A and B exchanged.  Changes CX, DX,
; SI.
IntegerOperands:
    call FloatToInteger
    push ax
    call SwapFloatAB
    call FloatToInteger
    pop bx
    ret

; A = B doubled (<<) or halved (>>) n times, n = A truncated to an integer (none when
; n <= 0).
; B << A.  Changes AX, BX, CX, DX, SI, DI.
FloatShiftLeft:
    mov bx, FloatDouble
    jmp short ShiftByCount
; B >> A.  Changes AX, BX, CX, DX, SI, DI.
FloatShiftRight:
    mov bx, FloatHalve
; A = B with the routine BX applied A (truncated) times.  Changes AX, BX, CX, DX, SI,
; DI.
ShiftByCount:
    push bx
    call FloatToInteger
    pop bx
    push ax
    call CopyFloatBA
    pop cx
.next:
    dec cx
    js .done
    push cx
    call bx
    pop cx
    jmp short .next
.done:
    ret
