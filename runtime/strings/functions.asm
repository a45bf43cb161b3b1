; LEN, ASC, INSTR, CHR$ and the two function result buffers.

; LEN: AX = the length of the counted string at SI.  Keeps the other registers.
StringLength:
    mov al, [si]
    xor ah, ah
    ret

; ASC: AX = the first character of the counted string at SI, 0 when it is empty.
; Keeps the other registers.
StringAscii:
    xor ax, ax
    cmp [si], al
    je .done
    mov al, [si + 1]
.done:
    ret

; INSTR: AX = the position (from 1) of the first occurrence of the counted string at
; SI in the one at DI (both in DS) at or after position AX (0 counts as 1); 0 when
; there is none or SI is empty.  The accumulator emptied.  Changes BX, CX, DX, ES.
InString:
    push ds
    pop es
    mov bl, [si]
    xor bh, bh                      ; the length searched for
    mov dl, [di]
    xor dh, dh
    sub dx, bx                      ; the last place it can start, from 0
    jb .none
    test bx, bx
    jz .none
    test ax, ax
    jnz .from
    inc ax
.from:
    dec ax
.try:
    cmp ax, dx
    ja .none
    push si
    push di
    inc si
    add di, ax
    inc di
    mov cx, bx
    repe cmpsb
    pop di
    pop si
    je .found
    inc ax
    jmp short .try
.none:
    mov ax, -1
.found:
    inc ax
    mov byte [State.stringAccumulator], 0
    ret

; CHR$: SI = a result buffer holding the one character AL.  Keeps the other
; registers.
CharacterString:
    call NextResultBuffer
    mov byte [si], 1
    mov [si + 1], al
    ret

; SI = the function result buffer to fill next: the number buffer and the second
; result buffer in turn, so that two results can meet in one expression.  Keeps the
; other registers.
NextResultBuffer:
    mov si, State.numberBuffer
    xor byte [cs:resultBufferToggle], 1
    jz .done
    mov si, State.secondResultBuffer
.done:
    ret
resultBufferToggle:
    db 0
