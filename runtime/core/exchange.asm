; The exchanges of SWAP outside the data segment.  SI = the first variable's offset,
; AX = the second's; for array elements BX and DX are the first and the second
; element's paragraphs relative to the ArrayArea.  The bytes change places one by one.
; (Integer and "&" values, in the data segment, are ExchangeWords.)  Changes AX, BX,
; CX, DX, SI, DI.

; Single and double simple variables, in the FloatArea.
ExchangeSingles:
    mov cx, 4
    jmp short ExchangeInFloatArea
ExchangeDoubles:
    mov cx, 8
ExchangeInFloatArea:
    mov bx, [State.floatAreaSegment]
    mov dx, bx
    jmp short ExchangeBytes

; Single and double array elements.
ExchangeSingleElements:
    mov cx, 4
    jmp short ExchangeInArrayArea
ExchangeDoubleElements:
    mov cx, 8
ExchangeInArrayArea:
    call ElementSegments
    ; fall through

; BX:SI and DX:AX, CX bytes.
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

; String variables, in the StringArea, and string array elements: the longer of the
; two counted strings and its length byte.
ExchangeStrings:
    mov bx, [State.stringAreaSegment]
    mov dx, bx
    jmp short ExchangeCountedStrings
ExchangeStringElements:
    call ElementSegments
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

; BX and DX: element paragraphs made segments.
ElementSegments:
    add bx, [State.arrayAreaSegment]
    add dx, [State.arrayAreaSegment]
    ret
