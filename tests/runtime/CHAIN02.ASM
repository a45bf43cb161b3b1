; RUN n refused: a chain file compiled for three file numbers, run by a program with
; four, gives Disk Error in File #001 and the (C)ontinue or (S)top? question; the
; program ends after the answer C all the same, and the chained code never runs.
%include "console_test.inc"
%include "chain_test.inc"

TestMain:
    PRINT "before RUN 1", 13, 10
    OPEN Output, 1, "CHAIN02X.CHN"
    mov si, .header
    mov cx, .headerEnd - .header
    call WriteCodeBytes
    CLOSE 1
    OPEN Input, 1, "CHAIN02X.CHN"
    KEYS 'c'
    mov al, 1
    jmp ChainProgram
; Three file buffers; the code (an empty DataTable and a RET) would print nothing.
.header:
    db 40h, 04h, 08h, 3
    dw CODE_START, 614h, 5Ah, 054Ah, 0, 0, 3, CODE_START + 2
    db 00h, 0FFh, 0C3h
.headerEnd:
