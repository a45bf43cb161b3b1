; OPEN and the Workspace's create.  Each entry takes the current file, its name as the
; counted string in the accumulator and AL = the DOS sharing bits of the options (40h
; deny none, 30h deny read, 20h deny write, 10h deny all; 0 under DOS before 3).  The
; accumulator is emptied.  DOS errors are mapped to file error codes; a block that is
; open already is code 14, a printer port's number code 6.

OPEN_CREATE_FIRST equ 80h            ; in CL beside the access mode

openOptionFlags:    db 0            ; D and L of the OPEN under way, for its block

; OPEN's option letters: AX = 01h R (deny read), 02h W (deny write), 20h D (commit),
; 40h L (locked), combined.  Returns AL = the DOS sharing bits for the mode routine that
; follows (40h, 30h, 20h, 10h for none, R, W, both); D and L go into the flags of the
; block it fills.  Changes AH.
OpenOptions:
    mov ah, al
    and ah, FCB_LOCKED | FCB_COMMIT
    mov [cs:openOptionFlags], ah
    push cx
    and al, 3
    mov cl, 4
    sub cl, al
    mov al, cl
    mov cl, 4
    shl al, cl
    pop cx
    ret

; OPEN's record length: AX = bytes per record for the current file (0 counts as 1),
; unless an error is pending.  Changes AX.
SetRecordLength:
    call FileErrorPending
    jc .done
    push bx
    mov bx, [State.currentFcb]
    cmp ax, 1
    adc ax, 0
    mov [bx + Fcb.recordLength], ax
    pop bx
.done:
    ret

; OPEN mode I: read, the file must exist.  Changes AX, BX, CX, DX.
OpenInput:
    mov cx, (FCB_OPEN | FCB_INPUT_ONLY) << 8 | 0
    jmp short OpenFile
; OPEN mode O: created (emptied), write.  Changes AX, BX, CX, DX.
OpenOutput:
    mov cx, (FCB_OPEN | FCB_SEQUENTIAL) << 8 | OPEN_CREATE_FIRST | 1
    jmp short OpenFile
; OPEN mode R: read/write, created when missing.  Changes AX, BX, CX, DX.
OpenRandom:
    mov cx, FCB_OPEN << 8 | 2
    jmp short OpenFile
; OPEN mode A: as R, at the end, over a closing Ctrl-Z.  Changes AX, BX, CX, DX.
OpenAppend:
    mov cx, (FCB_OPEN | FCB_SEQUENTIAL | FCB_APPEND) << 8 | 2
    jmp short OpenFile
; OPEN mode E: as R, at the end.  Changes AX, BX, CX, DX.
OpenExtend:
    mov cx, (FCB_OPEN | FCB_APPEND) << 8 | 2
    jmp short OpenFile
; The Workspace's SAVE: created (emptied) for reading and writing; CLOSE writes no
; Ctrl-Z.  Changes AX, BX, CX, DX.
CreateFile:
    mov cx, FCB_OPEN << 8 | OPEN_CREATE_FIRST | 2
    ; fall through

; CH = the block's flags, CL = the DOS access mode, with OPEN_CREATE_FIRST when the file
; is created before it is opened.  Changes AX, BX, CX, DX.
OpenFile:
    call FileErrorPending
    jc .pending
    push si
    push di
    mov di, cx
    call SharingBits
    and cl, 3
    or al, cl
    xchg si, ax                     ; SI = the DOS open mode
    mov bl, [State.stringAccumulator]
    xor bh, bh
    mov byte [State.stringAccumulator + 1 + bx], 0
    mov dx, State.stringAccumulator + 1
    mov bx, [State.currentFcb]
    mov byte [State.pendingFileError], 6    ; Bad File Number: a printer port
    test byte [cs:currentFileNumber], 80h
    jnz .refused
    mov byte [State.pendingFileError], 14   ; File Already Open
    test byte [bx + Fcb.status], FCB_OPEN
    jz .closed
.refused:
    call RecordPendingError
    jmp short .emptied
.closed:
    test di, OPEN_CREATE_FIRST
    jz .open
    call CreateAndClose
    jc .dosError
.open:
    mov ax, si
    mov ah, 3Dh
    int 21h
    jnc .fill
    cmp ax, 2                       ; file not found: R, A and E create it
    jne .dosError
    test di, (FCB_INPUT_ONLY << 8) | OPEN_CREATE_FIRST
    jnz .dosError
    call CreateAndClose
    jc .dosError
    mov ax, si
    mov ah, 3Dh
    int 21h
    jc .dosError
.fill:
    mov bx, [State.currentFcb]
    mov [bx + Fcb.handle], ax
    mov ax, di
    and al, 3
    or ah, [cs:openOptionFlags]
    mov [bx + Fcb.status], ah
    mov [bx + Fcb.accessMode], al
    xor ax, ax
    mov [bx + Fcb.bufferPos], ax
    mov [bx + Fcb.bufferFill], ax
    mov word [bx + Fcb.recordLength], 256
    test di, FCB_APPEND << 8
    jz .opened
    call SeekEnd
.opened:
    clc
.emptied:
    mov byte [State.stringAccumulator], 0
.restore:
    pop di
    pop si
.done:
    mov byte [cs:openOptionFlags], 0    ; the next OPEN (or the Workspace's) starts plain
    ret
.dosError:
    call RecordDosError
    jmp short .restore
.pending:                           ; skipped, but the name must not linger in the accumulator
    mov byte [State.stringAccumulator], 0
    jmp short .done

; AL = the sharing bits as given, or 0 under DOS before version 3.  Keeps the other
; registers.
SharingBits:
    push ax
    push bx
    push cx
    mov ah, 30h
    int 21h
    cmp al, 3
    pop cx
    pop bx
    pop ax
    jae .keep
    xor al, al
.keep:
    ret

; DS:DX = name: created (archive attribute, emptied) and closed.  CF and AX = the DOS
; error on failure.  Changes BX, CX.
CreateAndClose:
    mov ah, 3Ch
    mov cx, 20h
    int 21h
    jc .done
    xchg bx, ax
    mov ah, 3Eh
    int 21h
.done:
    ret

; The block at BX positioned at the file's end; in mode A back over every Ctrl-Z that
; ends it, so appended text replaces the end mark.  Changes AX, CX, DX.
SeekEnd:
    xor cx, cx
    xor dx, dx
    mov ax, 4202h
    call FileDos
    test byte [bx + Fcb.status], FCB_SEQUENTIAL
    jz .done
.back:                              ; DX:AX = the end so far
    mov cx, ax
    or cx, dx
    jz .seek
    sub ax, 1
    sbb dx, 0
    push ax
    push dx
    call SeekFcb
    mov ah, 3Fh
    mov cx, 1
    lea dx, [bx + Fcb.buffer]
    call FileDos
    pop dx
    pop cx
    jc .notEnd
    cmp ax, 1
    jne .notEnd
    xchg ax, cx
    cmp byte [bx + Fcb.buffer], END_OF_TEXT
    je .back
    jmp short .after
.notEnd:
    xchg ax, cx
.after:
    add ax, 1                       ; the end lies after that byte
    adc dx, 0
.seek:
    call SeekFcb
.done:
    ret
