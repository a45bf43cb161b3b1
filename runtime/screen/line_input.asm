; Line input: ReadLine, the line editor of the ready prompt, the configuration screen,
; INPUT and LINE INPUT; the INPUT read with its one-shot modifiers.

CHAR_BELL equ 7
CHAR_CTRL_C equ 3
CHAR_CTRL_X equ 18h

; The longest line the next INPUT read takes (INPUT "&" n), 255 normally.
inputMaxLength:
    dw 255

questionPrompt:
    db 2, "? "

; ReadLine with no auto-enter and the newline echoed: SI = buffer, CX = longest line.
; Returns as ReadLine.  Changes DX.
ReadLinePlain:
    xor dx, dx
    ; fall through

; ReadLine: SI = buffer, CX = longest line (1-255), DL = auto-enter flag (finish as
; soon as the line is full), DH = no-newline flag.  Keys are echoed through PutChar;
; BS and Left remove the last character, Ctrl-X all of them, a full line refuses more
; with the bell.  Returns the line zero-terminated at SI, CX = its length, carry set
; when Ctrl-C ended it.  Keeps the other registers.
ReadLine:
    push ax
    push bx
    push di
    mov bx, cx                      ; BX = room, DI = where the next character goes
    mov di, si
.key:
    call GetKey
    test al, al
    jz .key
    cmp al, 13
    je .finish                      ; (carry clear)
    cmp al, CHAR_CTRL_C
    je .interrupted
    cmp al, 8
    je .backspace
    cmp al, CHAR_CTRL_X
    je .erase
    mov cx, di
    sub cx, si
    cmp cx, bx
    jb .store
    mov al, CHAR_BELL
    call PutChar
    jmp short .key
.store:
    mov [di], al
    inc di
    call PutChar
    inc cx
    cmp cx, bx
    jb .key
    test dl, dl
    jz .key
    jmp short .finish               ; full, with auto-enter (carry clear)
.backspace:
    call RubOut
    jmp short .key
.erase:
    call RubOut
    jnc .erase
    jmp short .key
.interrupted:
    stc
.finish:
    pushf
    mov byte [di], 0
    mov cx, di
    sub cx, si
    test dh, dh
    jnz .quiet
    call NewLine
.quiet:
    popf
    pop di
    pop bx
    pop ax
    ret

; Removes the character before DI (not past SI) from the line and the screen: BS,
; blank, BS.  Carry set when the line was empty already.  Changes AL, DI.
RubOut:
    cmp si, di
    jae .empty
    dec di
    mov al, 8
    call PutChar
    call PrintBlank
    call PutChar
    clc
    ret
.empty:
    stc
    ret

; ---- INPUT ------------------------------------------------------------------------

; INPUT "!": the next INPUT read finishes as soon as its line is full.  Keeps every
; register.
InputAutoEnter:
    mov byte [State.inputAutoEnter], 0FFh
    ret

; INPUT ";": the next INPUT read echoes no newline at its end.  Keeps every register.
InputNoNewLine:
    mov byte [State.inputNoNewLine], 0FFh
    ret

; INPUT "&" n: AL = the longest line of the next INPUT read (0 counts as 1).  Changes AX.
InputMaxLength:
    mov ah, 0
    test al, al
    jnz .set
    inc ax
.set:
    mov [cs:inputMaxLength], ax
    ret

; INPUT read with the prompt "? ", as InputRead.  Changes CX.
InputReadDefault:
    push si
    mov si, questionPrompt
    jmp short InputReadCommon

; INPUT read: CS:SI = counted prompt.  Reads the line into the string accumulator with
; the one-shot modifiers, which then return to their normal values, and points the
; INPUT field pointer at its text.  A line ended with Ctrl-C counts as empty; carry is
; set for it all the same.  Changes CX, which the prompt's printer leaves 0.
InputRead:
    push si
; InputRead with the caller's SI on the stack (popped here).  Changes CX.
InputReadCommon:
    call PrintCodeCountedString
    pop si
    push cx
    push dx
    push si
    mov si, State.stringAccumulator + 1
    mov cx, [cs:inputMaxLength]
    mov dx, [State.inputAutoEnter]  ; DL = auto-enter, DH = no newline
    call ReadLine
    mov word [cs:inputMaxLength], 255
    mov word [State.inputAutoEnter], 0  ; and inputNoNewLine
    jnc .count
    mov cx, 0
    mov [si], cl
.count:
    mov [State.stringAccumulator], cl
    mov word [State.inputFieldPointer], State.stringAccumulator + 1
    pop si
    pop dx
    pop cx
    ret

; ---- LINE INPUT ---------------------------------------------------------------------
; The whole line becomes the value of a string variable (SI = its offset in the
; StringArea) or a string array element (SI = offset, DX = paragraph in the
; ArrayArea), cut to CL characters (the slot's size less its length byte); the prompt
; is "? " or the counted text at CS:AX.  Carry as InputRead.

; LINE INPUT to a string variable, prompt "? ".  Keeps every register.
LineInputVariable:
    push cx
    call InputReadDefault
    pop cx
    jmp short StoreLineInVariable

; LINE INPUT to a string variable, prompt at CS:AX.  Keeps every register.
LineInputVariablePrompt:
    push cx
    call InputReadPromptAX
    pop cx
; The line read to the string variable at SI, cut to CL characters.  Keeps every
; register, and the flags.
StoreLineInVariable:
    pushf
    push ax
    mov ax, [State.stringAreaSegment]
    jmp short StoreLine

; LINE INPUT to a string array element, prompt "? ".  Keeps every register.
LineInputElement:
    push cx
    call InputReadDefault
    pop cx
    jmp short StoreLineInElement

; LINE INPUT to a string array element, prompt at CS:AX.  Keeps every register.
LineInputElementPrompt:
    push cx
    call InputReadPromptAX
    pop cx
; The line read to the string array element at SI in paragraph DX, cut to CL
; characters.  Keeps every register, and the flags.
StoreLineInElement:
    pushf
    push ax
    mov ax, [State.arrayAreaSegment]
    add ax, dx
    ; fall through

; The line in the string accumulator to AX:SI, cut to CL characters, and the
; accumulator emptied; pops the AX and the flags its callers pushed.  Keeps the other
; registers.
StoreLine:
    push cx
    push si
    push di
    push es
    mov es, ax
    mov di, si
    mov si, State.stringAccumulator
    call StoreCounted
    mov byte [State.stringAccumulator], 0
    pop es
    pop di
    pop si
    pop cx
    pop ax
    popf
    ret

; INPUT read with the counted prompt at CS:AX.  Changes CX.
InputReadPromptAX:
    push si
    mov si, ax
    call InputRead
    pop si
    ret
