; The 32-bit byte offset X of an element in the ArrayArea, in
; State.arrayIndexHigh:arrayIndexLow, built from the subscripts and the element size
; and split into a paragraph and an offset.

; X = AX x BX (unsigned, 32 bits).  Setting X = AX and multiplying it by BX is the same
; product.  Changes AX, DX.
IndexStartProduct:
IndexSetAndMultiply:
    mul bx
    jmp short IndexStore

; X = X x BX, modulo 2^32.  Changes AX, CX, DX.
IndexMultiply:
    mov ax, [State.arrayIndexHigh]
    mul bx
    xchg ax, cx
    mov ax, [State.arrayIndexLow]
    mul bx
    add dx, cx
    ; fall through

; X = DX:AX.  Keeps every register.
IndexStore:
    mov [State.arrayIndexHigh], dx
    mov [State.arrayIndexLow], ax
    ret

; X = X + AX (unsigned, carrying into the high word).  Keeps every register.
IndexAdd:
    add [State.arrayIndexLow], ax
    adc word [State.arrayIndexHigh], 0
    ret

; DX = X / 16 + CX (the element's paragraph; X is below 2^20), AX = X MOD 16.  Keeps
; the other registers.
IndexSplit:
    push cx
    mov ax, [State.arrayIndexLow]
    mov dx, [State.arrayIndexHigh]
    mov cx, 4
.shift:
    shr dx, 1
    rcr ax, 1
    loop .shift
    pop cx
    add ax, cx
    xchg ax, dx
    mov ax, [State.arrayIndexLow]
    and ax, 15
    ret
