; INPUT into variables: the line is read as for LINE INPUT, then moved to the second
; string buffer, so that each string field can be built in the accumulator and stored
; by the ordinary string stores, which empty the accumulator.  Each field routine takes
; the next field: leading blanks skipped, then up to the closing double quote when it
; starts with one (the rest up to the next "," passed over), else up to the next "," or
; the end of the line.  Past the last field every field is empty.

; INPUT's line with the prompt "? ".  Changes AX, CX, SI, DI, ES.
InputFieldsDefault:
    call InputReadDefault
    jmp short InputLineToFields

; INPUT's line with the counted prompt at CS:SI.  Changes AX, CX, SI, DI, ES.
InputFieldsPrompt:
    call InputRead
; The line in the accumulator moved (its length byte, text and zero byte) to the second
; string buffer, the accumulator emptied, the field pointer on the text.  Changes AX,
; CX, SI, DI, ES.
InputLineToFields:
    push ds
    pop es
    mov si, State.stringAccumulator
    mov di, State.secondStringBuffer
    mov cl, [si]
    xor ch, ch
    inc cx
    inc cx
    cld
    rep movsb
    mov [State.stringAccumulator], ch
    mov word [State.inputFieldPointer], State.secondStringBuffer + 1
    ret

; The next field: SI = its text, zero-terminated in place, CX = its length; the field
; pointer moves past it.  Changes AX, BX, DX.
NextInputField:
    mov si, [State.inputFieldPointer]
.blank:
    lodsb
    cmp al, ' '
    je .blank
    mov ah, al                      ; what ends the field: the closing quote
    cmp al, '"'
    je .start
    mov ah, ','                     ; or the next ","
    dec si
.start:
    mov bx, si
.scan:
    mov dx, bx
    mov al, [bx]
    test al, al
    jz .end                         ; the line's end: the pointer stays on it
    inc bx
    cmp al, ah
    jne .scan
    mov byte [bx-1], 0
    cmp ah, ','
    je .end
.rest:                              ; after the closing quote: up to past the ","
    mov al, [bx]
    test al, al
    jz .end
    inc bx
    cmp al, ','
    jne .rest
.end:
    mov [State.inputFieldPointer], bx
    mov cx, dx
    sub cx, si
    ret

; INPUT into a string: the next field appended to the empty accumulator.  Changes AX,
; BX, CX, DX, SI, DI, ES.
InputFieldString:
    call NextInputField
    mov ax, ds
    jmp AppendChars

; INPUT into an integer: AX = the next field read by ParseInteger.  Changes BX, CX, DX,
; SI.
InputFieldInteger:
    call NextInputField
    jmp ParseInteger

; INPUT into a single or double: A = the next field read by ParseFloat.  Changes AX,
; BX, CX, DX, SI, DI, ES and B.
InputFieldFloat:
    call NextInputField
    jmp ParseFloat
