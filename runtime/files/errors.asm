; File and device errors: recording them in FileErrorStatus, the mapping of DOS error
; numbers to file error codes, the report entry that jumps through the handler word,
; the built-in handler with its hosted form and the message texts.
;
; A file routine records an error and returns with CF set; the statement's last step
; (or the Workspace) calls ReportFileError.  The first error sticks: while one is
; pending nothing overwrites it, and the transfer routines do nothing.

currentFileNumber:  db 0                        ; selected by SelectFile; messages show it
fileErrorHandler:   dw BuiltinFileErrorHandler  ; ReportFileError jumps through this

; CF set while a file error is pending, clear otherwise.  Keeps every register.
FileErrorPending:
    cmp byte [State.fileErrorStatus], 0
    je .none
    stc
.none:
    ret

; The pending code becomes the error of the current file number, as RecordFileError.
; Returns CF set.  Changes AX.
RecordPendingError:
    mov al, [State.pendingFileError]
    ; fall through

; AL = error code for the current file number, unless an error is pending already.
; Returns CF set.  Changes AH.
RecordFileError:
    cmp byte [State.fileErrorStatus], 0
    jne .kept
    mov ah, [cs:currentFileNumber]
    mov [State.fileErrorStatus], ax
.kept:
    stc
    ret

; AL = a failure number: a DOS error, FFh for the routines' own end of file, 0 for a
; write that transferred nothing.  Records its code and empties the string accumulator;
; CF set, except for DOS error 0Ch (invalid access code), which counts as success.
; Changes AX.
RecordDosError:
    mov byte [State.stringAccumulator], 0
    push si
    mov si, DosErrorCodes
.find:
    cmp si, DosErrorCodesEnd
    je .other
    cmp al, [cs:si]
    je .found
    inc si
    inc si
    jmp short .find
.other:
    mov al, 10                      ; "Disk": any error not mapped otherwise
    jmp short .record
.found:
    mov al, [cs:si + 1]
    test al, al
    jz .success
.record:
    pop si
    jmp RecordFileError
.success:
    pop si
    clc
    ret

; Failure number, file error code.
DosErrorCodes:
    db 0FFh, 1                      ; end of file
    db 00h, 2                       ; nothing written: disk full
    db 02h, 3                       ; file not found
    db 03h, 11                      ; path not found
    db 04h, 15                      ; too many open files
    db 05h, 13                      ; access denied
    db 06h, 5                       ; invalid handle
    db 0Bh, 5                       ; invalid format
    db 0Ch, 0                       ; invalid access code: no error
DosErrorCodesEnd:

; Report entry: returns at once with ZF set (and CF clear) when no error is recorded,
; otherwise jumps through the handler word with the caller's return address on the
; stack, so a handler that returns resumes after the failed statement.  Keeps every
; register; a handler changes what it changes (the built-in one CX).
ReportFileError:
    cmp byte [State.fileErrorStatus], 0
    jne .handler
    ret
.handler:
    jmp [cs:fileErrorHandler]

; The built-in handler at start-up and after every hosted run.  Keeps every register.
FileErrorHandlerOn:
    mov word [cs:fileErrorHandler], BuiltinFileErrorHandler
    ret

; While a program ends: errors in closing its files are left unreported.  Keeps every
; register.
FileErrorPromptOff:
    mov word [cs:fileErrorHandler], BareReturn
; The handler while a program ends: returns at once.  Keeps every register.
BareReturn:
    ret

; The built-in handler: the message composed in the second string buffer.  In a
; running program it is printed with the (C)ontinue or (S)top question on the screen;
; hosted by the Workspace nothing is printed, the code byte is cleared, the hosted flag
; reset, and it returns with ZF clear and CF set.  Changes CX.
BuiltinFileErrorHandler:
    push ax
    push si
    mov al, [State.outputDevice]
    push ax
    mov byte [State.outputDevice], 0
    mov ax, [State.fileErrorStatus]
    call ComposeFileErrorMessage
    cmp byte [cs:hostedFlag], 0
    jne .hosted
    call PrintCountedString
    call PrintContinueOrStop
    mov word [State.fileErrorStatus], 0
    pop ax
    mov [State.outputDevice], al
    call ErrorPrompt
    jmp short .failed
.hosted:
    mov byte [State.fileErrorStatus], 0
    mov byte [cs:hostedFlag], 0
    pop ax
    mov [State.outputDevice], al
.failed:
    pop si
    pop ax
    or sp, sp                       ; ZF clear: the statement failed
    stc
    ret

; ERRMSG$: AX = a status word (code in AL, file number in AH).  SI = the second string
; buffer with "<text> Error", and " in File #nnn" for a file number other than 0
; unless the run-time is hosted.  Codes above 18 take the text of code 9.  Keeps the
; other registers.
ComposeFileErrorMessage:
    push ax
    push cx
    push di
    push es
    push ds
    pop es
    mov byte [State.secondStringBuffer], 0
    push ax
    cmp al, LAST_FILE_ERROR_CODE
    jbe .known
    mov al, 9
.known:
    mov si, FileErrorTexts
    xor ch, ch
.skip:
    test al, al
    jz .text
    mov cl, [cs:si]
    inc cx
    add si, cx
    dec al
    jmp short .skip
.text:
    call AppendCodeString
    mov si, ErrorSuffix
    call AppendCodeString
    pop ax
    test ah, ah
    jz .done
    cmp byte [cs:hostedFlag], 0
    jne .done
    call SetFileNumberDigits
    mov si, FileNumberSuffix
    call AppendCodeString
.done:
    mov si, State.secondStringBuffer
    pop es
    pop di
    pop cx
    pop ax
    ret

; AH = file number into the template's three digits: 000-199, or -01 to -56 for the
; bytes C8h-FFh.  Changes AX, CX.
SetFileNumberDigits:
    mov al, ah
    mov cl, '0'
    cmp al, 0C8h
    jb .positive
    neg al
    mov cl, '-'
    jmp short .tens
.positive:
    cmp al, 100
    jb .tens
    sub al, 100
    inc cx                          ; '1'
.tens:
    mov [cs:fileNumberDigits], cl
    aam                             ; AH = tens, AL = units
    add ax, '00'
    mov [cs:fileNumberDigits + 1], ah
    mov [cs:fileNumberDigits + 2], al
    ret

; CS:SI = counted string appended to the second string buffer.  Changes CX, SI, DI.
AppendCodeString:
    mov di, State.secondStringBuffer
    mov cl, [di]
    xor ch, ch
    add di, cx
    inc di
    mov cl, [cs:si]
    add [State.secondStringBuffer], cl
    inc si
.copy:
    mov ch, [cs:si]
    mov [di], ch
    inc si
    inc di
    dec cl
    jnz .copy
    ret

%macro COUNTED 1
%strlen %%length %1
    db %%length, %1
%endmacro

; The message texts by error code.
LAST_FILE_ERROR_CODE equ 18
FileErrorTexts:
    COUNTED "No"
    COUNTED "End of File"
    COUNTED "Disk Full"
    COUNTED "File Not Found"
    COUNTED "File Not Open"
    COUNTED "Bad File Name"
    COUNTED "Bad File Number"
    COUNTED "Write Only"
    COUNTED "Read Only"
    COUNTED "Error"
    COUNTED "Disk"
    COUNTED "Path"
    COUNTED "Memory Allocation"
    COUNTED "Denied Access"
    COUNTED "File Already Open"
    COUNTED "DOS File Limit"
    COUNTED "Lock"
    COUNTED "Unlock"
    COUNTED "Locking not Supported"
ErrorSuffix:
    COUNTED " Error"
FileNumberSuffix:
    db 13, " in File #"
fileNumberDigits:
    db "000"
