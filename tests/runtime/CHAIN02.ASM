; RUN n refused: a chain file compiled for three file numbers, run by a program with
; four, gives Disk Error in File #001 and the (C)ontinue or (S)top? question; the
; program ends after the answer C all the same, and the chained code never runs.
%include "console_test.inc"

CODE_START equ 6135h

TestMain:
    PRINT "before RUN 1", 13, 10
    mov al, 1
    call SelectFile
    mov si, .name
    call SetName
    mov ax, 40h
    call OpenOutput
    mov si, .header
    mov cx, .headerEnd - .header
.write:
    cs lodsb
    call FileWriteByte
    loop .write
    mov ax, 1
    call CloseFile
    mov al, 1
    call SelectFile
    mov si, .name
    call SetName
    mov ax, 40h
    call OpenInput
    call ReportFileError
    KEYS 'c'
    mov al, 1
    jmp ChainProgram
.name:
    db 12, "CHAIN02X.CHN"
; Three file buffers; the code (an empty DataTable and a RET) would print nothing.
.header:
    db 40h, 04h, 08h, 3
    dw CODE_START, 614h, 5Ah, 054Ah, 0, 0, 3, CODE_START + 2
    db 00h, 0FFh, 0C3h
.headerEnd:

; The counted string at CS:SI into the accumulator.
SetName:
    mov di, State.stringAccumulator
    mov cl, [cs:si]
    xor ch, ch
    inc cx
.copy:
    cs lodsb
    stosb
    loop .copy
    ret
