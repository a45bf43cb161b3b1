; The random generator: 24 bits of state, a word W and a byte X, kept as the immediate
; operands of NextRandomWord's own first two instructions, so that RANDOMIZE n gives
; the same sequence on every machine.

; USR 7 and the step of every random function: AX = the next W.  One step doubles W,
; rotates the bit shifted out and X right by two through the carry, takes one from W
; when the last carry is clear, makes X = NOT X XOR W's high byte, exchanges X with W's
; high byte and the two bytes of W.  Keeps the other registers.
NextRandomWord:
    db 0B8h                         ; mov ax, W
randomW:
    dw 0
    push dx
    db 0B2h                         ; mov dl, X
randomX:
    db 0
    add ax, ax
    rcr dl, 1
    rcr dl, 1
    adc ax, -1                      ; W - 1 unless the carry is set
    not dl
    xor dl, ah
    xchg dl, ah
    xchg al, ah
    mov [cs:randomW], ax
    mov [cs:randomX], dl
    pop dx
    ret

; RANDOMIZE n: AX = n becomes W, X = 0.  Keeps every register.
Randomize:
    mov [cs:randomW], ax
    mov byte [cs:randomX], 0
    ret

; Start-up and RANDOMIZE without an argument: W = the DOS time (seconds, hundredths),
; then one step.  Changes AX, CX, DX.
SeedRandomFromClock:
RandomizeFromClock:
    mov ah, 2Ch
    int 21h
    mov [cs:randomW], dx
    jmp short NextRandomWord

; MAYBE: AX = -1 or 0 by bit 0 of the next W.  Keeps the other registers.
Maybe:
    call NextRandomWord
    and ax, 1
    neg ax
    ret

; RND(n) with an integer argument: AX = n, AX = (next W AND 7FFFh) MOD n + 1, n taken
; unsigned; n = 0 raises the divide trap.  Keeps the other registers.
Random:
    push bx
    push dx
    xchg ax, bx
    call NextRandomWord
    and ah, 7Fh
    xor dx, dx
    div bx
    xchg ax, dx
    inc ax
    pop dx
    pop bx
    ret
