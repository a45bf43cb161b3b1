; RECORD: positioning a file at a record, and the flush of files opened with D or L.
;
; A file with L holds at most one record locked: the record-locked flag (FCB_LOADED,
; which such a file does not need for a buffer) and the record's start in the block's
; position words; its length is the record length.  Every flush (RECORD, RECORD # n,
; CLOSE) unlocks it, and with D makes DOS write the file's buffers.  RECORD runs while
; an error is pending, but then locks nothing.

LOCK_VIOLATION equ 21h               ; DOS error: the region is locked by another handle
LOCK_PAUSE     equ 16384             ; loop turns between two tries

; RECORD # n: DX = n.  A file with D or L flushed.  Reports errors.  Changes AX, BX, CX,
; DX.
RecordFlush:
    mov al, dl
    call SelectFile
    jc .report
    call OpenFcb
    jc .report
    call FlushFile
.report:
    jmp ReportFileError

; RECORD # n, r: DX = n, CX:AX = r; as RecordPosition with offset 0.  Changes AX, BX,
; CX, DX, SI, DI.
RecordPositionStart:
    xchg bx, ax
    xor ax, ax
    ; fall through

; RECORD # n, r, o: DX = n, CX:BX = record number r (0 is the first record), AX = byte
; offset o (unsigned).  The file is positioned at r x record length + o (32 bits,
; wrapping).  A buffered file that holds that position's block in its buffer only moves
; its buffer position; otherwise the buffer is written back when modified and the
; block at the position is loaded by the next transfer.  A file with D or L is flushed
; and positioned; with L, unless an error is pending, record r is locked.  Reports
; errors.  Changes AX, BX, CX, DX, SI, DI.
RecordPosition:
    mov si, bx                      ; SI = r's low word
    push ax
    mov al, dl
    call SelectFile
    pop di                          ; DI = o
    jc .report
    call OpenFcb
    jc .report
    mov ax, cx
    mul word [bx + Fcb.recordLength]
    xchg cx, ax                     ; CX = r's high word x length (low 16 bits)
    xchg ax, si
    mul word [bx + Fcb.recordLength]
    add dx, cx                      ; DX:AX = the record's start
    call UnbufferedFcb
    jnz .direct
    add ax, di
    adc dx, 0
    call PositionBuffer
    jmp short .report
.direct:
    push ax
    push dx
    call FlushFile
    pop dx
    pop ax
    mov [bx + Fcb.bufferPos], ax    ; the record to lock
    mov [bx + Fcb.bufferFill], dx
    add ax, di
    adc dx, 0
    call SeekFcb
    jc .dosError
    call LockRecord
.report:
    jmp ReportFileError
.dosError:
    call RecordDosError
    jmp short .report

; The buffered file at BX positioned at DX:AX.  Changes AX, CX, DX, SI, DI.
PositionBuffer:
    xchg si, ax
    mov di, dx                      ; DI:SI = the position
    test byte [bx + Fcb.status], FCB_LOADED
    jz .move
    xor cx, cx
    xor dx, dx
    mov ax, 4201h
    call FileDos                    ; DX:AX = the start of the block held
    jc .move
    mov cx, si
    and cx, ~(FILE_BLOCK - 1)
    cmp ax, cx
    jne .move
    cmp dx, di
    jne .move
    and si, FILE_BLOCK - 1          ; in that block: only the buffer position moves
    mov [bx + Fcb.bufferPos], si
    ret
.move:
    call AdvanceBuffer
    xchg ax, si
    mov dx, di
    call SeekFcb
    jnc .done
    jmp RecordDosError
.done:
    ret

; With the L flag and no error pending: the record at the block's remembered start
; locked (DOS 5C00h over the record length), tried again up to 10 times over a lock
; violation, then code 16 (Lock).  DOS error 1 (no locking in this DOS) is code 18
; (Locking not Supported) and clears the L flag, so the file goes on without locks;
; another error is code 6.  A lock sets the record-locked flag.  Changes AX, CX, DX.
LockRecord:
    test byte [bx + Fcb.status], FCB_LOCKED
    jz .done
    call FileErrorPending
    jc .done
    mov ax, 5C00h
    mov cx, 10
    call LockRegion
    jnc .locked
    mov byte [State.pendingFileError], 16   ; Lock
    cmp ax, LOCK_VIOLATION
    je .failed
    mov byte [State.pendingFileError], 6    ; Bad File Number
    cmp ax, 1
    jne .failed
    mov byte [State.pendingFileError], 18   ; Locking not Supported
    and byte [bx + Fcb.status], ~FCB_LOCKED
    call UnbufferedFcb
    jnz .failed
    xor ax, ax                      ; buffered now: the DOS position is the position
    mov [bx + Fcb.bufferPos], ax
    mov [bx + Fcb.bufferFill], ax
.failed:
    jmp RecordPendingError
.locked:
    or byte [bx + Fcb.status], FCB_LOADED
.done:
    ret

; The flush of the file at BX when it has D or L: a locked record unlocked (DOS 5C01h,
; tried again up to 30 times over a lock violation, then code 17 (Unlock) and the
; record stays locked; any other error counts as unlocked); with D the handle is
; duplicated and the duplicate closed, which makes DOS write the file's buffers and
; directory entry.  Changes AX, CX, DX.
FlushFile:
    call UnbufferedFcb
    jz .done
    test byte [bx + Fcb.status], FCB_LOADED
    jz .commit
    mov ax, 5C01h
    mov cx, 30
    call LockRegion
    jnc .unlocked
    cmp ax, LOCK_VIOLATION
    jne .unlocked
    mov al, 17                      ; Unlock
    call RecordFileError
    jmp short .commit
.unlocked:
    and byte [bx + Fcb.status], ~FCB_LOADED
.commit:
    test byte [bx + Fcb.status], FCB_COMMIT
    jz .done
    mov ah, 45h
    call FileDos
    jc .done
    push bx
    xchg bx, ax
    mov ah, 3Eh
    int 21h
    pop bx
.done:
    ret

; DOS function AX (5C00h lock, 5C01h unlock) over the record at the remembered start of
; the block at BX, record length bytes; a lock violation is tried again, up to CX tries
; in all, with a pause between.  CF and AX = the DOS error as the last try left them.
; Changes CX, DX.
LockRegion:
    push bp
    push si
    push di
    mov bp, cx
.try:
    push ax
    mov dx, [bx + Fcb.bufferPos]
    mov cx, [bx + Fcb.bufferFill]
    xor si, si
    mov di, [bx + Fcb.recordLength]
    call FileDos
    pop cx                          ; CX = the function
    jnc .done
    cmp ax, LOCK_VIOLATION
    stc
    jne .done
    dec bp                          ; (CF stays set)
    jz .done
    xchg ax, cx
    mov cx, LOCK_PAUSE
.pause:
    loop .pause
    jmp short .try
.done:
    pop di
    pop si
    pop bp
    ret
