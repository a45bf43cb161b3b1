; The shared steps of the software arithmetic: normalising, rounding to 53 bits, the
; overflow value (and FloatOverflow) and the range check of products and quotients.

; Normalises the mantissa DX:CX:BX:AX with the carry byte DI (0-255) above it and the
; exponent SI into A (whose sign byte is already set): the carry is shifted in at the
; top, leading zero bytes and then bits are shifted out, a zero mantissa gives 0, an
; exponent below 3C00h gives 0 and one above 43FFh the overflow value with A's sign.
; Changes AX, BX, CX, DX, SI, DI.
NormaliseToA:
    test di, di
    jz .zeros
    shr di, 1
    rcr dx, 1
    rcr cx, 1
    rcr bx, 1
    rcr ax, 1
    inc si
    jmp short NormaliseToA
.zeros:
    mov di, ax
    or di, bx
    or di, cx
    or di, dx
    jz .zero
.bytes:
    test dh, dh
    jnz .bits
    mov dh, dl
    mov dl, ch
    mov ch, cl
    mov cl, bh
    mov bh, bl
    mov bl, ah
    mov ah, al
    mov al, 0
    sub si, 8
    jmp short .bytes
.bits:
    test dh, dh
    js .range
    shl ax, 1
    rcl bx, 1
    rcl cx, 1
    rcl dx, 1
    dec si
    jmp short .bits
.range:
    cmp si, 3C00h
    jb .zero
    cmp si, 4400h
    jae OverflowA
    mov [FA + SLOT_EXPONENT], si
    mov [FA + SLOT_MANTISSA], ax
    mov [FA + SLOT_MANTISSA + 2], bx
    mov [FA + SLOT_MANTISSA + 4], cx
    mov [FA + SLOT_MANTISSA + 6], dx
    mov byte [FA + SLOT_CARRY], 0
    ret
.zero:
    jmp LoadZero

; 8087 version of FloatOverflow: A = 2e+307.  Keeps every register.
FloatOverflow8087:
    FPU fld qword [cs:twoE307]
    jmp FpuStoreA
; A = the positive overflow value (exponent 43FFh, every mantissa bit set).  Changes AX.
FLOAT_PRIMITIVE FloatOverflow
    mov byte [FA + SLOT_SIGN], 0
; A = the overflow value with A's sign.  Changes AX.
OverflowA:
    mov word [FA + SLOT_EXPONENT], 43FFh
    mov ax, -1
    mov [FA + SLOT_MANTISSA], ax
    mov [FA + SLOT_MANTISSA + 2], ax
    mov [FA + SLOT_MANTISSA + 4], ax
    mov [FA + SLOT_MANTISSA + 6], ax
    mov byte [FA + SLOT_CARRY], 0
    ret

twoE307:
    dq 2e307                        ; the 8087's overflow value of a division by zero

; Normalises as NormaliseToA, then rounds as SoftRound unless a software function keeps
; all 64 bits (KeepAllBits).  Changes AX, BX, CX, DX, SI, DI.
NormaliseRounded:
    call NormaliseToA
    cmp byte [cs:allBitsKept], 0
    je SoftRound
    ret
; Rounds A's mantissa to 53 significant bits: adds 400h when bit 10 is set (a carry
; out of the top gives the next power of two, or the overflow value), then clears bits
; 0-10.  Changes AX.
SoftRound:
    test byte [FA + SLOT_MANTISSA + 1], 4
    jz .clear
    add word [FA + SLOT_MANTISSA], 400h
    adc word [FA + SLOT_MANTISSA + 2], 0
    adc word [FA + SLOT_MANTISSA + 4], 0
    adc word [FA + SLOT_MANTISSA + 6], 0
    jnc .clear
    mov byte [FA + SLOT_MANTISSA + 7], 80h
    inc word [FA + SLOT_EXPONENT]
    cmp word [FA + SLOT_EXPONENT], 4400h
    jae OverflowA
.clear:
    mov byte [FA + SLOT_MANTISSA], 0
    and byte [FA + SLOT_MANTISSA + 1], 0F8h
    ret

; The exponent SI of a product or quotient before normalising, A's sign the xor of A's
; and B's.  Ends the caller with 0 (SI 3BFFh or below) or the overflow value (43FFh or
; above); otherwise stores SI into A and returns.  Changes AX.
ProductExponent:
    mov al, [FB + SLOT_SIGN]
    xor [FA + SLOT_SIGN], al
    pop ax
    cmp si, 43FFh
    jae OverflowA
    cmp si, 3C00h
    jb NormaliseToA.zero
    mov [FA + SLOT_EXPONENT], si
    jmp ax
