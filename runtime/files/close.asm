; CLOSE n and CLOSE.  They run while an error is pending (the end mark is then not
; written, but the buffer is and the file is closed all the same) and report errors.

; CLOSE n: AX = n.  Changes AX, BX, CX, DX.
CloseFile:
    call SelectFile
    jc .report
    call CloseSelected
.report:
    jmp ReportFileError

; CLOSE: every open file, from file number 1 up.  Changes AX, BX, CX, DX.
CloseAllFiles:
    mov al, 1
.next:
    cmp al, [cs:fileBufferCount]
    ja .report
    call SelectFile
    mov bx, [State.currentFcb]
    test byte [bx + Fcb.status], FCB_OPEN
    jz .closed
    push ax
    call CloseCurrentFile
    pop ax
.closed:
    inc ax
    jmp short .next
.report:
    jmp ReportFileError

; The current file closed: a sequential output file gets its Ctrl-Z, a modified buffer
; is written, a file with D or L is flushed (record.asm), the status becomes 0 and the DOS handle is closed (a failure is code 3).
; Code 4 when it is not open.  Changes AX, BX, CX, DX.
CloseCurrentFile:
    call OpenFcb
    jc .done
    test byte [bx + Fcb.status], FCB_SEQUENTIAL
    jz .written
    mov al, END_OF_TEXT
    call FileWriteByte
.written:
    call AdvanceBuffer
    call FlushFile
    mov byte [bx + Fcb.status], 0
    mov byte [State.pendingFileError], 3    ; File Not Found
    mov ah, 3Eh
    call FileDos
    jnc .done
    jmp RecordPendingError
.done:
    ret
