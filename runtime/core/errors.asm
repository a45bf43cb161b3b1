; The run-time errors that end a program or ask whether to go on: STOP and Break, the
; failed array-bounds test, division by zero, and the (C)ontinue or (S)top? wait that
; the divide handler and the file-error handler share.
;
; STOP and the bounds failure raise interrupt 23h.  It points at BreakHandler, the
; Break printer, which also follows the INT instruction: when a handler installed with
; USR 4 returns, the message is printed and the program ends all the same.  The printer
; takes its message and line from code-segment variables, not from registers, so that a
; Ctrl-C that DOS itself raises during a console call prints Break with the recorded
; line too.

breakMessage:   dw breakText        ; what the Break printer prints next

breakText:      db 13, 10, "Break", 0
boundsText:     db 13, 10, "Array bounds error", 0
inText:         db " in", 0
divisionText:   db divisionTextEnd - divisionText - 1, "Division By Zero Error"
divisionTextEnd:
continueOrStopText: db 13, 10, "(C)ontinue or (S)top?", 13, 10, 0

; STOP: DX = line number.  The line becomes the recorded line the printer shows.  Never
; returns.
StopStatement:
    mov [cs:lastTracedLine], dx
    jmp short RaiseBreak

; A subscript outside its bounds (generated code jumps here): the message names the
; line BreakCheck recorded last, none without TRON.  Never returns.
ArrayBoundsError:
    mov word [cs:breakMessage], boundsText
; The message on the screen: interrupt 23h, and the Break printer after it should the
; handler return.  Never returns.
RaiseBreak:
    mov byte [State.outputDevice], 0
    int 23h
    ; fall through: the Break printer

; Interrupt 23h.  Prints the message, " in" and the recorded line as five digits
; unless it is 0FFFFh, then ends the program through END, ignoring errors of the
; closing files.  Never returns.
BreakHandler:
    sti
    cld
    mov ds, [cs:standaloneDataParagraphs]   ; the data segment after start-up
    push ds
    pop es
    mov byte [State.outputDevice], 0
    mov si, breakText               ; the message after this one is Break again
    xchg si, [cs:breakMessage]
    call PrintCodeZeroString
    mov dx, [cs:lastTracedLine]
    cmp dx, 0FFFFh
    je .noLine
    mov si, inText
    call PrintCodeZeroString
    call PrintBlankAndNumber
.noLine:
    call NewLine
    jmp EndStatement

; Interrupt 0, the processor's divide error.  Reports on the screen and asks; on C the
; interrupted code goes on with AX = 0, DX = 0 and BX = 1, so that the quotient and
; the remainder are 0 whether the processor resumes after the IDIV or repeats it.  Keeps
; the other registers.
DivideErrorHandler:
    sti
    cld
    push cx
    push si
    push ds
    push es
    mov ds, [cs:standaloneDataParagraphs]
    push ds
    pop es
    mov al, 0                       ; the message goes to the screen
    xchg al, [State.outputDevice]
    push ax
    mov si, divisionText
    call PrintCodeCountedString
    call PrintContinueOrStop
    pop ax
    mov [State.outputDevice], al
    call ErrorPrompt
    pop es
    pop ds
    pop si
    pop cx
    xor ax, ax
    cwd
    mov bx, 1
    iret

; The question after an error message: CR LF, (C)ontinue or (S)top?, CR LF.
; DS = the data segment.  Changes SI.
PrintContinueOrStop:
    mov si, continueOrStopText
    jmp PrintCodeZeroString

; ErrorPrompt: waits for a key (a pending key text first); C or c returns, S or s ends
; the program through END, any other key is ignored.  DS = the data segment.
; Changes AX.
ErrorPrompt:
    call GetKey
    and al, 0DFh                    ; upper case
    cmp al, 'C'
    je .continue
    cmp al, 'S'
    jne ErrorPrompt
    jmp EndStatement
.continue:
    ret
