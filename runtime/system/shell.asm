; SHELL and FILES: the command processor that COMSPEC names, run through DOS 4B00h in
; the memory above the program (start-up gave it back to DOS).

kLongestCommand equ 123             ; "/C ", the command and CR fill a 127-byte tail

comspecName:    db 'COMSPEC='
; The parameter block of DOS 4Bh: the environment (0: a copy of the program's own), the
; command tail in the second string buffer and two blank FCBs.
shellBlock:     dw 0, State.secondStringBuffer, 0, blankFcb, 0, blankFcb, 0
dirCommand:     db 4, 'DIR '        ; FILES: the command before its pattern
blankFcb:       db 0, '           ', 0, 0, 0, 0
shellStack:     dw 0, 0             ; SP and SS across the call: DOS 4Bh keeps neither

; SHELL: the counted command in the accumulator, run by the command processor as "/C
; command" (cut to 123 characters); an empty accumulator starts it for the user to type
; at.  The accumulator is emptied.  The COMSPEC search stops at the environment's end:
; without COMSPEC nothing runs.  Changes AX, BX, CX, DX, SI, DI, ES.
RunCommand:
    push ds
    pop es
    mov si, State.stringAccumulator
    mov di, State.secondStringBuffer + 1
    lodsb
    xor ah, ah
    mov cx, ax
    jcxz .tail_made
    cmp cl, kLongestCommand
    jbe .fits
    mov cl, kLongestCommand
.fits:
    mov ax, '/C'
    stosw
    mov al, ' '
    stosb
    push cx
    rep movsb
    pop cx
    add cl, 3
.tail_made:
    mov [State.secondStringBuffer], cl
    mov byte [di], 13
    mov byte [State.stringAccumulator], 0
    mov [cs:shellBlock + 4], ds
    mov [cs:shellBlock + 8], cs
    mov [cs:shellBlock + 12], cs
    push bp
    push ds
    push cs
    pop ds
    mov es, [cs:pspSegment]
    mov ax, [es:2Ch]
    test ax, ax
    jz .done                        ; a program without an environment
    mov es, ax
    xor di, di
.variable:
    cmp byte [es:di], 0
    je .done                        ; the environment ends: no COMSPEC
    mov si, comspecName
    mov cx, 8
    repe cmpsb
    je .found
    dec di                          ; the byte that differed, perhaps the zero
.skip:
    inc di
    js .done                        ; 32 KB without an end: no environment at all
    cmp byte [es:di - 1], 0
    jne .skip
    jmp short .variable
.found:
    mov dx, di
    push es
    pop ds                          ; DS:DX = the command processor's path
    push cs
    pop es
    mov bx, shellBlock
    mov [cs:shellStack], sp
    mov [cs:shellStack + 2], ss
    mov ax, 4B00h
    int 21h
    cli
    mov ss, [cs:shellStack + 2]
    mov sp, [cs:shellStack]
    sti
.done:
    pop ds
    pop bp
    push ds
    pop es
    cld
    ret
