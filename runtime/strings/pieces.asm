; The string functions that append a piece: LEFT$, RIGHT$, MID$, STRING$ and SPACE$,
; UCASE$, COMMAND$.  Their string operands lie in DS.

; LEFT$: the first AX characters (none for 0 or less, all when AX is beyond the
; length) of the counted string at SI appended.  Changes AX, BX, CX, SI, DI, ES.
AppendLeft:
    call PieceLength
    jmp short AppendDataChars

; RIGHT$: the last AX characters (none for 0 or less, all when AX is beyond the
; length) of the counted string at SI appended.  Changes AX, BX, CX, SI, DI, ES.
AppendRight:
    call PieceLength
    add si, bx
    sub si, cx
    jmp short AppendDataChars

; MID$: the characters of the counted string at SI from BX on (0 counts as 1), at most
; AL of them (the low byte of AX) and none past the end, appended; none when BX is
; beyond the end.  Changes AX, BX, CX, SI, DI, ES.
AppendMid:
    xor ah, ah
    mov cl, [si]
    xor ch, ch
    inc si
    test bx, bx
    jz .from
    dec bx
.from:
    sub cx, bx                      ; characters from the start on
    ja .inside
    xor cx, cx
.inside:
    add si, bx
    cmp cx, ax
    jbe AppendDataChars
    mov cx, ax
    ; fall through

; CX characters (at most 255) at DS:SI appended, or none when they do not fit.
; Changes AX, BX, CX, SI, DI, ES.
AppendDataChars:
    mov ax, ds
    jmp AppendChars

; CX = the smaller of AX (0 when AX is 0 or below) and the length of the counted
; string at SI, BX = that length, SI = its first character.  Keeps the other
; registers.
PieceLength:
    mov bl, [si]
    xor bh, bh
    inc si
    xor cx, cx
    test ax, ax
    jle .done
    mov cx, ax
    cmp cx, bx
    jbe .done
    mov cx, bx
.done:
    ret

; STRING$, SPACE$: the character AL appended BL times (the count AND 255; none when
; they do not fit).  Changes BX, CX, DI, ES.
AppendRepeated:
    mov cl, bl
    xor ch, ch
    call AccumulatorEnd
    jc .done
    rep stosb
.done:
    ret

; UCASE$: the counted string at SI appended with a-z made A-Z.  Changes AX, BX, CX,
; SI, DI, ES.
AppendUpperCase:
    lodsb
    mov cl, al
    xor ch, ch
    call AccumulatorEnd
    jc .done
    jcxz .done
.next:
    lodsb
    cmp al, 'a'
    jb .store
    cmp al, 'z'
    ja .store
    sub al, 'a' - 'A'
.store:
    stosb
    loop .next
.done:
    ret

; COMMAND$: the program's command tail (offset 80h of its PSP) without its leading
; blanks appended.  Changes AX, BX, CX, SI, DI, ES.
AppendCommandTail:
    mov ax, [cs:pspSegment]
    mov es, ax
    mov si, 81h
    mov cl, [es:si - 1]
    xor ch, ch
.blank:
    jcxz .append
    cmp byte [es:si], ' '
    jne .append
    inc si
    dec cx
    jmp short .blank
.append:
    jmp AppendChars
