; VARPTR: AX = a variable's offset in its area; one entry per area.  The result is AX
; = an offset and State.varSegment (VARSEG) the segment it belongs to.  Keeps every
; register but AX and flags.

; Integer and "&" variables and arrays: the offset in the data segment as it is.  Keeps
; every register.
VariableAddressLowData:
    mov [State.varSegment], ds
    ret

; Simple single and double variables, in the FloatArea.  Keeps the other registers.
VariableAddressFloat:
    push bx
    mov bx, [State.floatAreaSegment]
    jmp short VariableAddressIn
; Simple string variables, in the StringArea.  Keeps the other registers.
VariableAddressString:
    push bx
    mov bx, [State.stringAreaSegment]
    jmp short VariableAddressIn

; Single, double and string array elements: DX = the element's paragraph in the area.
; Keeps the other registers.
VariableAddressArray:
    push bx
    mov bx, [State.arrayAreaSegment]
    add bx, dx
    ; fall through

; BX:AX made relative to the data segment when the variable ends within 64 KB of it,
; otherwise left as it is; pops the BX its callers pushed.  Keeps the other registers.
VariableAddressIn:
    push cx
    push ax
    call BytesToParagraphs          ; paragraphs to the variable's offset, rounded up
    add ax, bx
    jc .far
    mov cx, ds
    sub ax, cx
    cmp ax, 1000h
    jae .far
    pop ax
    sub bx, cx                      ; paragraphs above the data segment
    mov cl, 4
    shl bx, cl
    add ax, bx
    mov [State.varSegment], ds
    pop cx
    pop bx
    ret
.far:
    pop ax
    mov [State.varSegment], bx
    pop cx
    pop bx
    ret
