; Transfers on the current file: the buffered reads and writes through the block
; buffer, single DOS reads and writes, and positioning.  All of them do nothing while
; a file error is pending.

; ---- buffered ----------------------------------------------------------------------

; FileReadByte: AL = the next byte.  Code 4 when the file is not open, 7 when it was
; opened for output (mode O or A), 1 at the end of the file.  Changes AH.
FileReadByte:
    push bx
    push cx
    push dx
    call ReadableBuffer
    jc .done
    mov bx, [State.currentFcb]
    push si
    mov si, [bx + Fcb.bufferPos]
    mov al, [bx + Fcb.buffer + si]
    pop si
    inc word [bx + Fcb.bufferPos]
.done:
    pop dx
    pop cx
    pop bx
    ret

; FileReadBytes: CX bytes to DS:DI.  DI moves past the bytes read, also when the end
; of the file stops the reading (code 1).  Changes AX, CX.
FileReadBytes:
    push bx
    push dx
    push si
    push es
    push ds
    pop es
.next:
    jcxz .done
    push cx
    call ReadableBuffer             ; AX = bytes waiting in the buffer
    pop cx
    jc .done
    cmp ax, cx
    jbe .some
    mov ax, cx
.some:
    sub cx, ax
    xchg cx, ax
    mov bx, [State.currentFcb]
    mov si, [bx + Fcb.bufferPos]
    add [bx + Fcb.bufferPos], cx
    lea si, [bx + Fcb.buffer + si]
    rep movsb
    xchg cx, ax
    jmp short .next
.done:
    pop es
    pop si
    pop dx
    pop bx
    ret

; AX = the bytes of the current file's buffer not read yet (at least 1), loading the
; next block when the buffer is used up; CF and the code recorded when there are none.
; Changes BX, CX, DX.
ReadableBuffer:
    mov ax, 7 << 8 | FCB_SEQUENTIAL         ; Write Only
    call TransferBuffer
    jc .done
.loaded:
    mov ax, [bx + Fcb.bufferFill]
    sub ax, [bx + Fcb.bufferPos]
    ja .done                        ; CF clear
    mov byte [State.pendingFileError], 1    ; End of File
    cmp word [bx + Fcb.bufferFill], FILE_BLOCK
    jb .failed                      ; the last block was not full
    call AdvanceBuffer
    jc .done
    call LoadedBuffer
    jnc .loaded
.done:
    ret
.failed:
    jmp RecordPendingError

; FileWriteBytes: CX bytes from DS:SI.  SI moves past the bytes written.  Code 4 when
; the file is not open, 8 when it was opened for input.  Changes AX, CX.
FileWriteBytes:
    push bx
    push dx
    push di
    push es
    push ds
    pop es
.next:
    jcxz .done
    push cx
    call WritableBuffer             ; AX = room left in the buffer
    pop cx
    jc .done
    cmp ax, cx
    jbe .some
    mov ax, cx
.some:
    sub cx, ax
    xchg cx, ax
    mov di, [bx + Fcb.bufferPos]
    add [bx + Fcb.bufferPos], cx
    lea di, [bx + Fcb.buffer + di]
    rep movsb
    xchg cx, ax
    push cx
    call WrittenToBuffer
    pop cx
    jnc .next
.done:
    pop es
    pop di
    pop dx
    pop bx
    ret

; FileWriteByte: AL to the current file.  Keeps every register but flags.
FileWriteByte:
    push ax
    push bx
    push cx
    push dx
    push ax
    call WritableBuffer
    pop ax
    jc .done
    push si
    mov si, [bx + Fcb.bufferPos]
    mov [bx + Fcb.buffer + si], al
    pop si
    inc word [bx + Fcb.bufferPos]
    call WrittenToBuffer
.done:
    pop dx
    pop cx
    pop bx
    pop ax
    ret

; WriteFileChar (the output device is a file number): AL to that file; an error stays
; recorded for the statement to report.  Keeps every register but flags.
WriteFileChar:
    push ax
    mov al, [State.outputDevice]
    call SelectFile
    pop ax
    jmp short FileWriteByte

; BX = the current block, AX = the room left in its buffer (at least 1), loading the
; block first when needed; CF and the code recorded when it cannot be written.
; Changes CX, DX.
WritableBuffer:
    mov ax, 8 << 8 | FCB_INPUT_ONLY         ; Read Only
    call TransferBuffer
    jc .done
.loaded:
    mov ax, FILE_BLOCK
    sub ax, [bx + Fcb.bufferPos]
    ja .done                        ; CF clear
    call AdvanceBuffer              ; a read left the buffer at its end
    jc .done
    call LoadedBuffer
    jnc .loaded
.done:
    ret

; BX = the current block, open and its buffer loaded, unless an error is pending or a
; status bit of AL refuses the transfer (AH = that refusal's code); CF and the code
; recorded then.  Changes AX, CX, DX.
TransferBuffer:
    call FileErrorPending
    jc .refused
    call OpenFcb
    jc .refused
    mov [State.pendingFileError], ah
    test [bx + Fcb.status], al
    jz LoadedBuffer
    jmp RecordPendingError
.refused:
    ret

; The buffer of the block at BX loaded; CF and the code recorded when it cannot be.
; Changes AX, CX, DX.
LoadedBuffer:
    test byte [bx + Fcb.status], FCB_LOADED
    jnz .loaded                     ; CF clear
    jmp LoadBuffer
.loaded:
    ret

; After bytes went into the buffer at BX: marked modified, and a full buffer is written
; and the next block follows.  Changes AX, CX, DX.
WrittenToBuffer:
    or byte [bx + Fcb.status], FCB_MODIFIED
    cmp word [bx + Fcb.bufferPos], FILE_BLOCK
    jb .room
    jmp AdvanceBuffer
.room:
    clc
    ret

; Load: the block that holds the file position is read into the buffer at BX (a failed
; read counts as 0 bytes), the DOS position set back to the block's start and the
; buffer position to the position within it.  Changes AX, CX, DX.
LoadBuffer:
    call FilePosition
    jc .dosError
    mov cx, ax
    and cx, FILE_BLOCK - 1
    mov [bx + Fcb.bufferPos], cx
    and ax, ~(FILE_BLOCK - 1)
    push ax
    push dx
    call SeekFcb
    mov ah, 3Fh
    mov cx, FILE_BLOCK
    lea dx, [bx + Fcb.buffer]
    call FileDos
    jnc .read
    xor ax, ax
.read:
    mov [bx + Fcb.bufferFill], ax
    pop dx
    pop ax
    call SeekFcb
    jc .dosError
    and byte [bx + Fcb.status], ~FCB_MODIFIED
    or byte [bx + Fcb.status], FCB_LOADED
    ret
.dosError:
    jmp RecordDosError

; Advance: a modified buffer at BX is written (its used part: the larger of the
; position and the valid bytes); a DOS error is code 13, a short write code 2.  The
; DOS position moves past that part and the buffer is empty.  Changes AX, CX, DX.
AdvanceBuffer:
    mov cx, [bx + Fcb.bufferPos]
    cmp cx, [bx + Fcb.bufferFill]
    jae .used
    mov cx, [bx + Fcb.bufferFill]
.used:
    jcxz .empty                     ; (a DOS write of 0 bytes would cut the file)
    test byte [bx + Fcb.status], FCB_MODIFIED
    jz .skip
    mov ah, 40h
    lea dx, [bx + Fcb.buffer]
    call FileDos
    mov byte [State.pendingFileError], 13   ; Denied Access
    jc .failed
    mov byte [State.pendingFileError], 2    ; Disk Full
    cmp ax, cx
    jb .failed
    jmp short .empty
.skip:
    mov dx, cx
    xor cx, cx
    mov ax, 4201h
    call FileDos
    jc .dosError
.empty:
    and byte [bx + Fcb.status], ~(FCB_LOADED | FCB_MODIFIED)
    xor ax, ax
    mov [bx + Fcb.bufferPos], ax
    mov [bx + Fcb.bufferFill], ax
    ret
.failed:
    and byte [bx + Fcb.status], ~FCB_MODIFIED
    jmp RecordPendingError
.dosError:
    jmp RecordDosError

; ---- single DOS calls -----------------------------------------------------------------

; FileReadBlock: one DOS read of up to CX bytes from the DOS position to DS:DX; AX =
; the bytes read (fewer at the end of the file).  A DOS error is code 13.  Changes BX.
FileReadBlock:
    mov ah, 3Fh
    jmp short BlockTransfer

; FileWriteBlock: one DOS write of CX bytes from DS:DX.  A DOS error is code 13, a
; short write code 2.  Changes AX, BX.
FileWriteBlock:
    mov ah, 40h
    ; fall through

; DOS read or write AH on the current file.  Changes AX, BX.
BlockTransfer:
    call FileErrorPending
    jc .done
    push ax
    call OpenFcb
    pop ax
    jc .done
    mov byte [State.pendingFileError], 13   ; Denied Access
    push ax
    call FileDos
    pop bx
    jc .failed
    cmp bh, 3Fh
    je .done                        ; CF clear
    mov byte [State.pendingFileError], 2    ; Disk Full
    cmp ax, cx
    jb .failed
.done:
    ret
.failed:
    jmp RecordPendingError

; FileSeek: the current file positioned at CX:DX bytes from its start; a modified
; buffer is written first, and the buffer is empty afterwards.  Changes AX, BX, CX, DX.
FileSeek:
    call FileErrorPending
    jc .done
    push cx
    push dx
    call OpenFcb
    jc .popped
    call AdvanceBuffer
    jc .popped
    pop ax
    pop dx
    call SeekFcb
    jnc .done
    jmp RecordDosError
.popped:
    pop dx
    pop cx
.done:
    ret
