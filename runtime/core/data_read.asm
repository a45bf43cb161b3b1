; READ and RESTORE: the DATA items of the DataTable in the code segment, taken one at a
; time through State.dataReadPointer.  An item occupies its first byte + 2 bytes; the
; end marker (00h FFh) is never passed, so reading past the last item gives 0 or the
; empty string again and again.

; The item at the read pointer: SI = its record, AL = its first byte; the pointer moves
; past it unless it is the end marker.  READ with no variable.  Changes AX, SI.
SkipDataItem:
    mov si, [State.dataReadPointer]
    mov ax, [cs:si]
    cmp ax, 0FF00h
    je .stay
    push si
    xor ah, ah
    add si, ax
    inc si
    inc si
    mov [State.dataReadPointer], si
    pop si
    mov al, [cs:si]
.stay:
    ret

; READ PSTR$(v): AX = the offset of the item's record, which is passed over.  Changes SI.
ReadDataAddress:
    call SkipDataItem
    xchg ax, si
    ret

; READ into a string: the record, as the counted string it is, appended to the (empty)
; accumulator.  Changes AX, BX, CX, SI, DI, ES.
ReadDataString:
    call SkipDataItem
    jmp AppendCode

; READ into an integer: AX = the item as ReadDataFloat gives it, truncated toward zero.
; Changes AX, BX, CX, DX, SI, DI, ES.
ReadDataInteger:
    call ReadDataFloat
    jmp FloatToInteger

; READ into a single or double: A = the item: 0 for a first byte 0, the word after a
; first byte 1, else the 8 bytes after the first byte as a double.  Changes AX, BX, CX,
; DX, SI, DI, ES.
ReadDataFloat:
    call SkipDataItem
    cmp al, 1
    ja .double
    je .word
    jmp LoadZero
.word:
    mov ax, [cs:si+1]
    jmp IntegerToFloat
.double:
    lea ax, [si+1]
    mov dx, cs
    mov bx, LoadDouble
    jmp AccessInSegment

; RESTORE n: the read pointer back at the DataTable's start, then AX items (unsigned)
; passed over.  Changes AX, CX, SI.
RestoreDataSkip:
    xchg cx, ax
    call RestoreData
    jcxz .done
.skip:
    call SkipDataItem
    loop .skip
.done:
    ret

; RESTORE: the read pointer back at the DataTable's start.  Changes AX.
RestoreData:
    mov ax, [cs:dataTableStart]
    mov [State.dataReadPointer], ax
    ret
