; INPUT # and LINE INPUT #: fields and lines of text read from the current file.  Each
; read starts by passing over one line feed (the one after the CR that ended the
; previous field or line).  A field or line ends at CR or (fields) ",", which are
; consumed, at a Ctrl-Z, which stays for the next read and EOF, or at the file's
; physical end.  At the start of a read a Ctrl-Z is End of File (code 1), as is a NUL
; byte before a string or a line.  Each reader returns CF set when its read recorded
; an error (or one was pending): the statement then leaves the variable as it was.

; EOF's Ctrl-Z rule: 0FFh after text input and before any input, 0 after a binary READ #.
textInputFlag:  db 0FFh

; INPUT # into an integer: AX = the next field read by ParseInteger; CF set on failure.
; Changes BX, CX, DX, SI, DI.
InputFileInteger:
    call NumberField
    call ParseInteger
    jmp short TextReadEnd

; INPUT # into a single or double: A = the next field read by ParseFloat; CF set on
; failure.  Changes AX, BX, CX, DX, SI, DI, ES and B.
InputFileFloat:
    call NumberField
    call ParseFloat
    jmp short TextReadEnd

; INPUT # into a string: the next field appended to the empty accumulator, blanks before
; it passed over; a field that starts with a double quote runs to the next one, and the
; text after that up to the "," or CR is passed over.  CF set on failure.  Changes AX,
; BX, CX, DX.
InputFileString:
    mov ah, ','
    call StringStart
    jc TextReadEnd
.blank:
    cmp al, ' '
    jne .first
    call NextTextByte
    jnc .blank
    jmp short TextReadEnd
.first:
    cmp al, '"'
    jne .text
    mov ah, al                      ; the closing quote ends the text
    call NextTextByte
    jc TextReadEnd
.text:
    call TextToAccumulator
    jne TextReadEnd
    cmp ah, '"'
    jne TextReadEnd
.rest:                              ; after the closing quote: up to the field's end
    call NextTextByte
    jc TextReadEnd
    call FieldEnd
    jne .rest
    jmp short TextReadEnd

; LINE INPUT #: the next line (up to CR, which is consumed) appended to the empty
; accumulator.  CF set on failure.  Changes AX, BX, CX, DX.
LineInputFile:
    mov ah, 13
    call StringStart
    jc TextReadEnd
    call TextToAccumulator
    ; fall through

; The end of every read: CF set when an error is pending, and then the accumulator is
; emptied, since no store takes it.  Keeps every register.
TextReadEnd:
    call FileErrorPending
    jnc .done
    mov byte [State.stringAccumulator], 0
.done:
    ret

; A field's text (up to CR or ",", at most 254 bytes) zero-terminated in the second
; string buffer: SI = the text, empty when nothing could be read.  Changes AX, BX, CX,
; DX, DI.
NumberField:
    mov di, State.secondStringBuffer + 1
    mov byte [di], 0
    call FirstTextByte
    jc .done
.next:
    call FieldEnd
    je .end
    mov [di], al
    inc di
    cmp di, State.secondStringBuffer + 255
    je .end
    call NextTextByte
    jnc .next
.end:
    mov byte [di], 0
.done:
    mov si, State.secondStringBuffer + 1
    ret

; ZF set when AL ends a field: CR or ",".  Keeps every register.
FieldEnd:
    cmp al, 13
    je .done
    cmp al, ','
.done:
    ret

; AL = the first byte of a string field or line; a NUL is End of File.  Keeps AH; CF
; set when there is none.  Changes BX, CX, DX.
StringStart:
    call FirstTextByte
    jc .done
    test al, al
    jnz .done                       ; CF clear
    jmp short EndOfText
.done:
    ret

; AL = the first byte of a field or line of the current file, a line feed before it
; passed over; textInputFlag set.  A Ctrl-Z is End of File, left unread.  CF set with
; the code recorded when there is none.  Keeps AH.  Changes BX, CX, DX.
FirstTextByte:
    mov byte [cs:textInputFlag], 0FFh
    call ReadTextByte
    jc .done
    cmp al, 10
    jne .first
    call ReadTextByte
    jc .done
.first:
    cmp al, END_OF_TEXT
    je EndOfText.unread
    clc
.done:
    ret

; The next byte within a field or line: AL, or CF set at its end.  A Ctrl-Z is left
; unread; the physical end of the file ends the text without an error.  Keeps AH.
; Changes BX, CX, DX.
NextTextByte:
    call ReadTextByte
    jc .failed
    cmp al, END_OF_TEXT
    je .mark
    clc
    ret
.mark:
    call UnreadByte
    stc
    ret
.failed:
    cmp byte [State.fileErrorStatus], 1
    jne .error
    mov word [State.fileErrorStatus], 0     ; the end only ends the text
.error:
    stc
    ret

; Code 1 (End of File) after the Ctrl-Z or NUL in AL was read: a Ctrl-Z is left unread
; for EOF.  Returns CF set.  Keeps AH.  Changes BX, CX, DX.
EndOfText:
    push ax
    mov al, 1
    call RecordFileError
    pop ax
    ret
.unread:
    call UnreadByte
    jmp short EndOfText

; AL = the next byte of the current file, CF set with the code recorded when there is
; none.  Keeps AH.  Changes BX, CX, DX.
ReadTextByte:
    push ax
    call FileReadByte
    pop bx
    mov ah, bh
    ret

; AL and the bytes after it appended to the accumulator up to the text's end: the
; character AH or CR (consumed), a Ctrl-Z or the end of the file; at most 255
; characters.  ZF set when AH ended it.  Changes AL, BX, CX, DX.
TextToAccumulator:
    xor bh, bh
    mov bl, [State.stringAccumulator]
.next:
    cmp al, ah
    je .done
    cmp al, 13
    je .other
    inc bx
    mov [State.stringAccumulator + bx], al
    mov [State.stringAccumulator], bl
    cmp bl, 255
    je .other
    push bx
    call NextTextByte
    pop bx
    jnc .next
.other:
    or al, 0FFh                     ; ZF clear
.done:
    ret
