; Transfers on the current file: the buffered reads and writes through the block
; buffer, single DOS reads and writes, and positioning.  All of them do nothing while
; a file error is pending.  The byte transfers of a printer port go to its ports
; (printer_port.asm), those of a file with D or L straight to DOS.

; ---- buffered ----------------------------------------------------------------------

; FileReadByte: AL = the next byte.  Code 4 when the file is not open, 7 when it was
; opened for output (mode O or A), 1 at the end of the file.  Changes AH.
FileReadByte:
    call PrinterPortSelected
    jnz PortStatusByte
    push bx
    push cx
    push dx
    mov bx, [State.currentFcb]
    call UnbufferedFcb
    jnz .direct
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
.direct:                            ; through the unused buffer's first byte
    push di
    lea di, [bx + Fcb.buffer]
    mov cx, 1
    call UnbufferedRead
    mov al, [bx + Fcb.buffer]
    pop di
    jmp short .done

; FileReadBytes: CX bytes to DS:DI.  DI moves past the bytes read, also when the end
; of the file stops the reading (code 1).  Changes AX, CX.
FileReadBytes:
    call PrinterPortSelected
    jnz PortStatusBytes
    push bx
    push dx
    push si
    push es
    push ds
    pop es
    mov bx, [State.currentFcb]
    call UnbufferedFcb
    jz .next
    call UnbufferedRead
    jmp short .done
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

; CX bytes to DS:DI in one DOS read (D or L): a DOS error is code 13, fewer bytes than
; asked code 1 (End of File).  DI moves past the bytes read.  Changes AX.
UnbufferedRead:
    push bx
    push dx
    mov dx, di
    call FileReadBlock
    jc .done
    add di, ax
    cmp ax, cx
    jae .done                       ; CF clear
    mov byte [State.pendingFileError], 1    ; End of File
    call RecordPendingError
.done:
    pop dx
    pop bx
    ret

; CX bytes from DS:SI in one DOS write (D or L): a DOS error is code 13, a short write
; code 2 (Disk Full).  SI moves past the bytes.  Changes AX.
UnbufferedWrite:
    push bx
    push dx
    mov dx, si
    add si, cx
    call FileWriteBlock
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
    call PrinterPortSelected
    jnz PortWriteBytes
    push bx
    push dx
    push di
    push es
    push ds
    pop es
    mov bx, [State.currentFcb]
    jcxz .done                      ; (a DOS write of 0 bytes would cut the file)
    call UnbufferedFcb
    jz .next
    call UnbufferedWrite
    jmp short .done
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
    call PrinterPortSelected
    jnz PortWriteByte
    push ax
    push bx
    push cx
    push dx
    mov bx, [State.currentFcb]
    call UnbufferedFcb
    jnz .direct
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
.direct:                            ; through the unused buffer's first byte
    push si
    lea si, [bx + Fcb.buffer]
    mov [si], al
    mov cx, 1
    call UnbufferedWrite
    pop si
    jmp short .done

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
    call TransferAllowed
    jnc LoadedBuffer
    ret

; BX = the current block, open, unless an error is pending or a status bit of AL
; refuses the transfer (AH = that refusal's code); CF and the code recorded then.
; Changes AX.
TransferAllowed:
    call FileErrorPending
    jc .refused
    call OpenFcb
    jc .refused
    mov [State.pendingFileError], ah
    test [bx + Fcb.status], al
    jz .refused                     ; CF clear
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

; After bytes went into the buffer at BX: marked modified, the valid bytes reach at
; least to the position, and a full buffer is written and the next block follows.  Changes AX, CX, DX.
WrittenToBuffer:
    or byte [bx + Fcb.status], FCB_MODIFIED
    mov ax, [bx + Fcb.bufferPos]
    cmp ax, [bx + Fcb.bufferFill]
    jb .counted
    mov [bx + Fcb.bufferFill], ax   ; written bytes are valid bytes: they read back
.counted:
    cmp ax, FILE_BLOCK
    jb .room
    jmp AdvanceBuffer
.room:
    clc
    ret

; Load: the block that holds the file position is read into the buffer at BX (a failed
; read counts as 0 bytes; the bytes past those read are zeros), the DOS position set
; back to the block's start and the buffer position to the position within it.
; Changes AX, CX, DX.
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
    push di                         ; the rest of the buffer zeroed: a record written
    push es                         ; past the end leaves zeros in the gap, never
    push ds                         ; bytes of another block
    pop es
    lea di, [bx + Fcb.buffer]
    add di, ax
    mov cx, FILE_BLOCK
    sub cx, ax
    xor al, al
    rep stosb
    pop es
    pop di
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
; DOS position moves past that part, also past the bytes a failed write did not take
; (so the positions that follow stay the program's), and the buffer is empty.  A file with D or L has
; no buffer to write.  Changes AX, CX, DX.
AdvanceBuffer:
    call UnbufferedFcb
    jnz .kept                       ; CF clear: no buffer to write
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
    sub cx, ax
    jz .empty
    mov byte [State.pendingFileError], 2    ; Disk Full
.failed:
    call .skip                      ; CX = the bytes DOS did not take: passed over
    jmp RecordPendingError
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
.kept:
    ret
.dosError:
    jmp RecordDosError

; ---- single DOS calls -----------------------------------------------------------------

; FileReadBlock: one DOS read of up to CX bytes from the DOS position to DS:DX; AX =
; the bytes read (fewer at the end of the file).  Code 7 for a file opened for output,
; a DOS error code 13.  Changes BX.
FileReadBlock:
    mov ax, 7 << 8 | FCB_SEQUENTIAL         ; Write Only
    call TransferAllowed
    mov ah, 3Fh
    jmp short BlockTransfer

; FileWriteBlock: one DOS write of CX bytes from DS:DX.  Code 8 for a file opened for
; input, a DOS error code 13, a short write code 2.  Changes AX, BX.
FileWriteBlock:
    mov ax, 8 << 8 | FCB_INPUT_ONLY         ; Read Only
    call TransferAllowed
    mov ah, 40h
    ; fall through

; DOS read or write AH on the current file at BX, unless CF says the transfer was
; refused.  Changes AX, BX.
BlockTransfer:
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
