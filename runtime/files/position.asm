; The position functions REC, LOC, LOF and FCB.  Each takes AX = the file number and
; gives AX; the file that was selected before stays the current one, so a function in
; a file statement's expression does not move that statement to another file.  A file
; that is not open is code 4 (File Not Open), a number that is no disk file's code 6;
; the error is reported at once and the value is 0.

; REC(n): the file position divided by the record length (its low 16 bits beyond
; 65535 records).  Keeps the other registers.
FileRecordNumber:
    push cx
    mov cx, 0
    jmp short PositionFunction

; LOC(n): the byte of the current record the position is at.  Keeps the other
; registers.
FileRecordOffset:
    push cx
    mov cx, 1
    jmp short PositionFunction

; LOF(n): the file's length in records, the last one counted when it is partly there
; (the length takes in what the buffer holds beyond DOS's end).  Keeps the other
; registers.
FileRecordCount:
    call SerialSelected.number
    jnc SerialBytesWaiting
    push cx
    mov cx, 2
    jmp short PositionFunction

; FCB(n): the offset of file n's block in the data segment, open or not.  Keeps the
; other registers.
FileBlockOffset:
    push cx
    mov cx, 3
    ; fall through

; AX = n, CX = the function (0 REC, 1 LOC, 2 LOF, 3 FCB), the caller's CX pushed.
; AX = the value.  Keeps the other registers.
PositionFunction:
    push bx
    push dx
    push si
    push di
    mov dl, [cs:currentFileNumber]
    push dx
    push word [State.currentFcb]
    mov di, cx                      ; DI = the function
    call SelectFile
    jc .zero
    mov bx, [State.currentFcb]
    cmp di, 3
    jne .measure
    xchg ax, bx                     ; FCB: the block's offset
    mov byte [State.pendingFileError], 6    ; Bad File Number: a printer port
    call PrinterPortSelected
    jz .done
    jmp short .failed
.measure:
    call OpenFcb
    jc .zero
    cmp di, 2
    je .length
    call FilePosition
    jmp short .measured
.length:
    call FileLength
.measured:
    jc .dosError
    mov cx, [bx + Fcb.recordLength]
    cmp cx, 1                       ; (a length of 0 poked into the block counts as 1)
    adc cx, 0
    push ax
    xchg ax, dx
    xor dx, dx
    div cx
    pop ax
    div cx                          ; AX = records, DX = the byte within the last
    cmp di, 1
    jb .done
    xchg ax, dx                     ; LOC
    je .done
    cmp ax, 1                       ; LOF: a part record counts
    cmc
    adc dx, 0
    xchg ax, dx
    jmp short .done
.dosError:
    call RecordDosError
    jmp short .zero
.failed:
    call RecordPendingError
.zero:
    xor ax, ax
.done:
    pop word [State.currentFcb]
    pop dx
    mov [cs:currentFileNumber], dl
    push ax
    call ReportFileError
    pop ax
    pop di
    pop si
    pop dx
    pop bx
    pop cx
    ret

; DX:AX = the length of the open file at BX: DOS's end, or the end of the bytes a
; buffered file's modified buffer holds when that lies beyond; the DOS position is put
; back.  CF and AX = the DOS error when DOS fails.  Changes CX.
FileLength:
    push si
    push di
    xor cx, cx
    xor dx, dx
    mov ax, 4201h
    call FileDos
    jc .done
    push dx
    push ax                         ; the DOS position, to go back to
    xor si, si
    xor di, di
    test byte [bx + Fcb.status], FCB_MODIFIED
    jz .end
    add ax, [bx + Fcb.bufferFill]
    adc dx, 0
    xchg si, ax
    mov di, dx                      ; DI:SI = the end of the bytes held
.end:
    xor cx, cx
    xor dx, dx
    mov ax, 4202h
    call FileDos
    jc .back
    cmp dx, di
    jne .larger
    cmp ax, si
.larger:
    jae .back                       ; CF clear
    xchg ax, si
    mov dx, di
    clc
.back:
    pop si                          ; DI:SI = the DOS position again; DX:AX and the
    pop di                          ; flags stay what they are
    pushf
    push ax
    push dx
    mov ax, 4200h
    mov cx, di
    mov dx, si
    call FileDos
    pop dx
    pop ax
    popf
.done:
    pop di
    pop si
    ret
