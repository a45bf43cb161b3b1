; Multiplication and division, B (left) by A (right).  Software results are rounded
; to 53 bits; the 8087 rounds each to a double.

; 8087 version of FloatMultiply.  Keeps every register.
FloatMultiply8087:
    call FpuLoadBA
    FPU fmulp st1
    jmp FpuStoreA
; A = B x A: the 128-bit product of the mantissas from 16-bit partial products on the
; stack, its top 64 bits normalised and rounded.  Changes AX, BX, CX, DX, SI, DI.
FLOAT_PRIMITIVE FloatMultiply
    mov si, [FA + SLOT_EXPONENT]
    test si, si
    jz .done                        ; A = 0 is the product
    mov ax, [FB + SLOT_EXPONENT]
    test ax, ax
    jz .zero
    add si, ax
    sub si, 3FFFh
    call ProductExponent
    push bp
    xor ax, ax
    mov cx, 8
.clear:
    push ax
    loop .clear
    mov bp, sp                      ; the product, 16 bytes at SS:BP
    xor si, si                      ; B's word
.row:
    mov di, si                      ; the product's word
    mov bx, FA + SLOT_MANTISSA      ; A's word
.column:
    mov ax, [FB + SLOT_MANTISSA + si]
    mul word [bx]
    add [bp + di], ax
    adc [bp + di + 2], dx
    mov cx, di
.carry:
    jnc .carried
    inc di
    inc di
    adc word [bp + di + 2], 0
    jmp short .carry
.carried:
    mov di, cx
    inc di
    inc di
    inc bx
    inc bx
    cmp bx, FA + SLOT_MANTISSA + 8
    jb .column
    inc si
    inc si
    cmp si, 8
    jb .row
    add sp, 8                       ; the low 64 bits
    pop ax
    pop bx
    pop cx
    pop dx
    pop bp
    inc word [FA + SLOT_EXPONENT]   ; the top 64 bits hold twice the mantissa
    jmp QuotientToA
.zero:
    jmp LoadZero
.done:
    ret

; 8087 version of FloatDivide: a zero divisor gives 2e+307 with the dividend's sign.
; Changes AL.
FloatDivide8087:
    call FloatZeroTest8087
    jz .byZero
    call FpuLoadBA
    FPU fdivp st1
    jmp FpuStoreA
.byZero:
    call FloatOverflow8087
    mov al, [FB + SLOT_MANTISSA + 7]
    and al, 80h
    or [FA + SLOT_MANTISSA + 7], al
    ret
; A = B / A: the quotient of the mantissas bit by bit (64 steps of compare and
; subtract), normalised and rounded; a zero divisor gives the positive overflow value.
; Changes AX, BX, CX, DX, SI, DI.
FLOAT_PRIMITIVE FloatDivide
    mov ax, [FA + SLOT_EXPONENT]
    test ax, ax
    jz .byZero
    mov si, [FB + SLOT_EXPONENT]
    test si, si
    jz .zero
    sub si, ax
    add si, 3FFFh
    call ProductExponent
    push bp
    xor ax, ax
    push ax
    push ax
    push ax
    push ax
    mov bp, sp                      ; the quotient, 8 bytes at SS:BP
    mov ax, [FB + SLOT_MANTISSA]    ; the remainder, 65 bits in DI:DX:CX:BX:AX
    mov bx, [FB + SLOT_MANTISSA + 2]
    mov cx, [FB + SLOT_MANTISSA + 4]
    mov dx, [FB + SLOT_MANTISSA + 6]
    xor di, di
    mov si, 64
.step:
    sub ax, [FA + SLOT_MANTISSA]
    sbb bx, [FA + SLOT_MANTISSA + 2]
    sbb cx, [FA + SLOT_MANTISSA + 4]
    sbb dx, [FA + SLOT_MANTISSA + 6]
    sbb di, 0
    jns .fits                       ; a quotient bit of 1
    add ax, [FA + SLOT_MANTISSA]
    adc bx, [FA + SLOT_MANTISSA + 2]
    adc cx, [FA + SLOT_MANTISSA + 4]
    adc dx, [FA + SLOT_MANTISSA + 6]
    clc
    jmp short .bit
.fits:
    stc
.bit:
    rcl word [bp], 1
    rcl word [bp + 2], 1
    rcl word [bp + 4], 1
    rcl word [bp + 6], 1
    shl ax, 1
    rcl bx, 1
    rcl cx, 1
    rcl dx, 1
    mov di, 0
    adc di, di
    dec si
    jnz .step
    pop ax
    pop bx
    pop cx
    pop dx
    pop bp
    jmp short QuotientToA
.byZero:
    jmp SoftOverflow
.zero:
    jmp LoadZero
; Normalises and rounds the mantissa DX:CX:BX:AX with A's exponent into A.  Changes AX,
; BX, CX, DX, SI, DI.
QuotientToA:
    mov si, [FA + SLOT_EXPONENT]
    xor di, di
    jmp NormaliseRounded
