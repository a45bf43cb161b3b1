; EOF(n), also USR 1, and the step back over a byte just read that EOF and the text
; readers take.

; EOF(n) and USR 1: AX = n.  AX = -1 at the end of file n, else 0.  The next byte (a
; line feed passed over) is looked at, not consumed: the end is the file's physical
; end, or a Ctrl-Z unless a binary READ # came last (textInputFlag).  A pending error
; stays pending and a new one is dropped, except that a number that is not open gives
; -1 and leaves its code (6, 4) pending.  The file selected before stays the current
; one, so EOF in a file statement's expression does not move the statement to file n.
; Changes BX, CX, DX.
UsrEndOfFile:
EndOfFile:
    mov dl, [cs:currentFileNumber]
    push dx
    push word [State.currentFcb]
    call .body
    pop word [State.currentFcb]
    pop dx
    mov [cs:currentFileNumber], dl
    ret
.body:
    push word [State.fileErrorStatus]
    mov word [State.fileErrorStatus], 0
    call SelectFile
    jc .notOpen
    call SerialSelected
    jnc .port
    call OpenFcb
    jc .notOpen
    call FileReadByte
    jc .end
    cmp al, 10
    jne .look
    call FileReadByte
    jc .end
.look:
    call UnreadByte
    cmp al, END_OF_TEXT
    jne .more
    test byte [cs:textInputFlag], 0FFh
    jnz .end
.more:
    xor ax, ax
    jmp short .restore
.notOpen:
    pop ax                          ; the error pending before, else this one
    test ax, ax
    jnz .kept
    mov ax, [State.fileErrorStatus]
.kept:
    mov [State.fileErrorStatus], ax
    mov ax, -1
    ret
.port:
    call SerialEndOfFile
    jmp short .restore
.end:
    mov ax, -1
.restore:
    pop word [State.fileErrorStatus]
    ret

; The byte the current file's last read gave is read again by the next one: a buffered
; file's buffer position steps back (nothing is written or loaded), a file with the D or
; L option moves its DOS position back one byte.  Keeps every register but flags.
UnreadByte:
    call SerialSelected
    jnc SerialUnread
    push bx
    mov bx, [State.currentFcb]
    test byte [bx + Fcb.status], FCB_LOCKED | FCB_COMMIT
    jnz .unbuffered
    dec word [bx + Fcb.bufferPos]
    pop bx
    ret
.unbuffered:
    push ax
    push cx
    push dx
    mov ax, 4201h
    mov cx, -1
    mov dx, cx
    call FileDos
    pop dx
    pop cx
    pop ax
    pop bx
    ret
