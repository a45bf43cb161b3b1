; What generated code calls to act on variables as a whole: CLEAR END, CLEAR INDEX$ and
; the exchange of SWAP.  (CLEAR alone is ClearDataAreas of the start-up, which zeroes the
; areas through ClearAreasFromMarks.)

; CLEAR END: AX = the LowDataSegment's allocation mark at the statement; on the stack,
; pushed in this order, the ArrayArea (paragraphs), StringArea and FloatArea marks.  Each
; area is zeroed from its mark to its end, so what the program text allocates after the
; statement starts afresh and what it allocated before keeps its value.  DS = ES = the
; data segment; the marks are taken off the stack.  Changes AX, BX, CX, DX, DI; ES = DS
; afterwards.
ClearFromMarks:
    cld
    mov di, ax
    mov cx, [cs:lowDataSize]
    call ZeroFromMark
    ; fall through

; The FloatArea, StringArea and ArrayArea zeroed from the marks on the stack, as
; ClearFromMarks takes them, to their ends; CLEAR passes marks of 0.  DF clear.  The
; marks are taken off the stack.  Changes AX, BX, CX, DX, DI; ES = DS afterwards.
ClearAreasFromMarks:
    mov bx, sp
    mov es, [State.floatAreaSegment]
    mov di, [ss:bx+2]
    mov cx, [cs:floatAreaSize]
    call ZeroFromMark
    mov es, [State.stringAreaSegment]
    mov di, [ss:bx+4]
    mov cx, [cs:stringAreaSize]
    call ZeroFromMark
    mov dx, [ss:bx+6]               ; paragraphs
    mov bx, [cs:arrayAreaParagraphs]
    sub bx, dx
    jbe .done
    add dx, [State.arrayAreaSegment]
    xor ax, ax
.piece:                             ; 64 KB at a time
    mov es, dx
    xor di, di
    cmp bx, 1000h
    jb .rest
    mov cx, 8000h
    rep stosw
    add dx, 1000h
    sub bx, 1000h
    jmp short .piece
.rest:
    mov cl, 3
    shl bx, cl
    mov cx, bx
    rep stosw
.done:
    push ds
    pop es
    ret 6

; ES:DI = the mark, CX = the area's size: zeroes from the mark to the end, nothing when
; the mark is at or past it.  Changes AL, CX, DI.
ZeroFromMark:
    sub cx, di
    jbe .none
    xor al, al
    rep stosb
.none:
    ret

; CLEAR INDEX$: the INDEX$ list becomes empty.  Changes AX.
ClearIndexList:
    xor ax, ax
    mov [State.indexCount], ax
    mov [State.indexBytesUsed], ax
    ret

; SWAP of integer and "&" variables and elements: SI and AX are the two offsets in the
; data segment; their 16-bit values change places.  Changes AX, DI.
ExchangeWords:
    xchg di, ax
    mov ax, [si]
    xchg ax, [di]
    mov [si], ax
    ret
