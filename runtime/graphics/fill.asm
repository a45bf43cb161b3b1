; FILL and PAINT: the region of the seed's colour, one run a row downward from the top
; point found by climbing, as the runs below each filled one continue it.

fillColour:     dw 0                ; the region's colour
fillLength:     dw 0                ; the run filled last

; FILL x, y and PAINT (x, y): BX = logical x, AX = logical y.  Nothing outside the screen
; or when the point already has graphicsColour.  Otherwise climb (up while the point
; above is in the region, then right, repeat; then up and left likewise), then fill runs
; to the right; the next run starts below the run's start (moving left along the
; region), or at the first point of the region below the rest of the run.  Changes AX,
; BX, CX, DX.
FloodFill:
    call ScalePoint
    push ax
    call ReadPoint
    mov [cs:fillColour], ax
    mov dl, [State.graphicsColour]
    mov dh, 0
    cmp ax, dx
    pop ax
    je .done
    cmp word [cs:fillColour], -1
    je .done
.upRight:
    dec ax
    call IsRegion
    je .upRight
    inc ax
    inc bx
    call IsRegion
    je .upRight
    dec bx
.upLeft:
    dec ax
    call IsRegion
    je .upLeft
    inc ax
    dec bx
    call IsRegion
    je .upLeft
    inc bx
.run:
    push bx
    xor cx, cx
.runPoint:
    call IsRegion
    jne .runEnd
    call PlotPoint
    inc bx
    inc cx
    jmp .runPoint
.runEnd:
    pop bx
    mov [cs:fillLength], cx
    inc ax
    call IsRegion
    jne .under
.left:
    dec bx
    call IsRegion
    je .left
    inc bx
    jmp .run
.under:
    dec cx
    jz .done
    inc bx
    call IsRegion
    je .run
    jmp .under
.done:
    ret

; BX = x, AX = y (device) -> ZF set when the point has the region's colour.  Keeps every
; register.
IsRegion:
    push ax
    call ReadPoint
    cmp ax, [cs:fillColour]
    pop ax
    ret
