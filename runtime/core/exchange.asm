; The exchanges of SWAP outside the data segment.  SI = the first variable's offset,
; AX = the second's; for array elements BX and DX are the first and the second
; element's paragraphs relative to the ArrayArea.  The bytes change places one by one.
; (Integer and "&" values, in the data segment, are ExchangeWords.)

; Single simple variables, in the FloatArea.  Changes AL, BX, CX, DX, SI, DI.
ExchangeSingles:
    mov cx, 4
    jmp short ExchangeInFloatArea
; Double simple variables, in the FloatArea.  Changes AL, BX, CX, DX, SI, DI.
ExchangeDoubles:
    mov cx, 8
; CX bytes of two variables in the FloatArea.  Changes AL, BX, CX, DX, SI, DI.
ExchangeInFloatArea:
    mov bx, [State.floatAreaSegment]
    mov dx, bx
    jmp short ExchangeBytes

; Single array elements.  Changes AL, BX, CX, DX, SI, DI.
ExchangeSingleElements:
    mov cx, 4
    jmp short ExchangeInArrayArea
; Double array elements.  Changes AL, BX, CX, DX, SI, DI.
ExchangeDoubleElements:
    mov cx, 8
; CX bytes of two array elements.  Changes AL, BX, CX, DX, SI, DI.
ExchangeInArrayArea:
    call ElementSegments
    ; fall through

; BX:SI and DX:AX, CX bytes (at least 1).  Changes AL, CX, SI, DI.
ExchangeBytes:
    push ds
    push es
    mov di, ax
    mov ds, bx
    mov es, dx
.next:
    mov al, [si]
    xchg al, [es:di]
    mov [si], al
    inc si
    inc di
    loop .next
    pop es
    pop ds
    ret

; String variables, in the StringArea: the longer of the two counted strings and its
; length byte.  Changes AL, BX, CX, DX, SI, DI.
ExchangeStrings:
    mov bx, [State.stringAreaSegment]
    mov dx, bx
    jmp short ExchangeCountedStrings
; String array elements, as ExchangeStrings.  Changes AL, BX, CX, DX, SI, DI.
ExchangeStringElements:
    call ElementSegments
; The counted strings at BX:SI and DX:AX, as many bytes as the longer one takes.  Changes
; AL, CX, SI, DI.
ExchangeCountedStrings:
    push ds
    mov di, ax
    mov ds, dx
    mov cl, [di]                    ; the second's length
    mov ds, bx
    cmp cl, [si]
    jae .longer
    mov cl, [si]
.longer:
    pop ds
    xor ch, ch
    inc cx
    jmp short ExchangeBytes

; BX and DX: element paragraphs made segments.  Keeps the other registers.
ElementSegments:
    add bx, [State.arrayAreaSegment]
    add dx, [State.arrayAreaSegment]
    ret
