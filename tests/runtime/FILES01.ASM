; Numbered files: a text file written with OPEN "O" through PRINT #'s routing and the
; byte writer, extended with "A" (over its Ctrl-Z) and "E", then read back with "I"
; byte by byte and shown, [Ctrl-Z] for 1Ah; reading past its end gives the composed
; End of File text.  A file of 300 bytes opened with "R" is read at positions set by
; the seek, through the buffer and in one DOS read.  Then the errors through the
; built-in handler, each message followed by the (C)ontinue or (S)top? question,
; answered with a key that is ignored and then C.
%include "console_test.inc"
%include "file_test.inc"

TestMain:
    call ClearScreen
    OPEN Output, 1, "FILES.TXT"
    mov byte [State.outputDevice], 1        ; PRINT #1
    PRINT "first line"
    call NewLine
    mov cx, 20
.long:
    PRINT "0123456789"                      ; 200 characters: over two blocks
    loop .long
    call NewLine
    mov byte [State.outputDevice], 0
    call ReportFileError
    NAME "bytes"
    mov si, State.stringAccumulator + 1
    mov cx, 5
    call FileWriteBytes
    call ReportFileError
    CLOSE 1
    OPEN Append, 1, "files.txt"
    NAME "+appended"
    mov si, State.stringAccumulator + 1
    mov cx, 9
    call FileWriteBytes
    CLOSE 1
    OPEN Extend, 1, "FILES.TXT"
    mov al, '!'
    call FileWriteByte
    CLOSE 1

    OPEN Input, 1, "FILES.TXT"
    xor dx, dx
.read:
    call FileReadByte
    jc .end
    inc dx
    cmp al, 1Ah
    je .mark
    call PutChar
    jmp .read
.mark:
    PRINT "[Ctrl-Z]"
    jmp .read
.end:
    call NewLine
    mov ax, dx
    call PrintInteger
    PRINT "bytes, then "
    call ShowError
    call NewLine

    OPEN Random, 3, "RAND.DAT"
    mov cx, 30
.digits:
    push cx
    NAME "0123456789"
    mov si, State.stringAccumulator + 1
    mov cx, 10
    call FileWriteBytes
    pop cx
    loop .digits
    xor cx, cx                              ; at 125: "56789012345" over a block's end
    mov dx, 125
    call FileSeek
    mov di, State.stringAccumulator + 1
    mov cx, 11
    call FileReadBytes
    call ShowRead
    xor cx, cx                              ; at 296: four bytes are left of the asked 9
    mov dx, 296
    call FileSeek
    mov di, State.stringAccumulator + 1
    mov cx, 9
    call FileReadBytes
    call ShowRead
    call ShowError
    call NewLine
    xor cx, cx                              ; one DOS read of 12 bytes at 7
    mov dx, 7
    call FileSeek
    mov dx, State.stringAccumulator + 1
    mov cx, 12
    call FileReadBlock
    mov di, State.stringAccumulator + 1
    add di, ax
    call ShowRead
    CLOSE 3

    KEYS 'x', 'c'
    OPEN Input, 2, "MISSING.TXT"
    KEYS 'C'
    mov al, 5                               ; above the four file numbers
    call SelectFile
    call ReportFileError
    KEYS 'c'
    mov al, 1
    call SelectFile
    mov al, 'w'
    call FileWriteByte                      ; file 1 was opened for input
    call ReportFileError
    CLOSE 1
    KEYS 'c'
    CLOSE 1                                 ; not open
    OPEN Output, 4, "OUT.TXT"
    KEYS 'c'
    call FileReadByte
    call ReportFileError
    KEYS 'c'
    OPEN Output, 4, "OUT.TXT"               ; open already
    CLOSE 4
    KEYS 'c'
    OPEN Input, 1, "NODIR\X.TXT"
    PRINT "done"
    ret

; The bytes read into the accumulator up to DI, in brackets.
ShowRead:
    mov cx, di
    mov si, State.stringAccumulator + 1
    sub cx, si
    mov al, '['
    call PutChar
    call PrintChars
    PRINT "] "
    ret

; The text for the recorded error, printed; the error cleared.
ShowError:
    mov ax, [State.fileErrorStatus]
    call ComposeFileErrorMessage
    call PrintCountedString
    mov word [State.fileErrorStatus], 0
    ret
