; PRINT %: the text cursor to the character cell under a point of the logical
; coordinate system (1024 x 768 until COORDINATE changes it).

logicalWidth:   dw 1024             ; the logical size: the divisors of every scaling
logicalHeight:  dw 768

; BX = logical x, AX = logical y.  Column = x * (screenLastColumn + 1) / logicalWidth,
; row = y * (screenLastRow + 1) / logicalHeight (signed, truncated toward zero), then
; LOCATE with its origin option.  A logical size of 0 raises the division error.
; Changes AX and BX.
LocateLogicalPoint:
    push cx
    push dx
    xchg ax, bx                     ; AX = x, BX = y
    mov cl, [State.screenLastColumn]
    mov ch, 0
    inc cx
    imul cx
    idiv word [cs:logicalWidth]
    xchg ax, bx                     ; AX = y, BX = column
    mov cl, [State.screenLastRow]
    mov ch, 0
    inc cx
    imul cx
    idiv word [cs:logicalHeight]
    pop dx
    pop cx
    jmp Locate
