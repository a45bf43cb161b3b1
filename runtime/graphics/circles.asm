; Circles, ellipses, arcs and pie slices from a 65-entry quarter-wave sine table (256
; angle units a turn, counter-clockwise from the right), RATIO, and USR 8 and 9.

SineTable:
    db 0, 6, 13, 19, 25, 31, 37, 43, 50, 56, 62, 68, 74, 80, 86, 92, 98, 103, 109, 115
    db 120, 126, 131, 136, 142, 147, 152, 157, 162, 167, 171, 176, 180, 185, 189, 193
    db 197, 201, 205, 208, 212, 215, 219, 222, 225, 228, 231, 233, 235, 238, 240, 242
    db 244, 246, 247, 249, 250, 251, 252, 253, 254, 254, 255, 255, 255

ratioX:         db 0                ; RATIO a, b: radii times (128 + a) / 128, (128 + b) / 128
ratioY:         db 0
arcStart:       db 0                ; the next CIRCLE's first angle
arcKind:        db 0                ; 0 full figure, 1 pie slice (TO), 2 arc (PLOT)
arcPoints:      dw 0                ; points of the arc
centreX:        dw 0                ; device centre and radii of the circle being drawn
centreY:        dw 0
radiusX:        dw 0
radiusY:        dw 0

; USR 9: AX = angle -> AX = the table cosine (-255 to 255).  Keeps the other registers.
IntegerCosine:
    add al, 64
    ; fall through

; USR 8: AX = angle (taken modulo 256) -> AX = the table sine (-255 to 255).  Keeps the
; other registers.
IntegerSine:
    push bx
    mov bl, al
    and bl, 7Fh
    cmp bl, 64
    jbe .rising
    neg bl
    add bl, 128
.rising:
    mov bh, 0
    mov bl, [cs:SineTable + bx]
    test al, 80h
    xchg ax, bx
    jz .done
    neg ax
.done:
    pop bx
    ret

; RATIO a, b: BX = a, AX = b (signed bytes).  Keeps every register.
RatioStatement:
    mov [cs:ratioX], bl
    mov [cs:ratioY], al
    ret

; TO a, b of CIRCLE: BX = a, AX = b; the next CIRCLE is the pie slice of b angle units
; from angle a (b = 0: a whole turn and one more point).  Changes AX.
ArcPie:
    mov byte [cs:arcKind], 1
    jmp ArcLimits

; PLOT a, b of CIRCLE: as TO, but the arc alone.  Changes AX.
ArcOnly:
    mov byte [cs:arcKind], 2
    ; fall through

; BX = a, AX = b: the arc's first angle and its ((b - 1) AND 255) + 2 points.  Changes AX.
ArcLimits:
    mov [cs:arcStart], bl
    dec ax
    mov ah, 0
    inc ax
    inc ax
    mov [cs:arcPoints], ax
    ret

; CX = x, BX = y, AX = r (logical) -> centreX, centreY, radiusX, radiusY in device units,
; the radii after RATIO.  Changes AX, BX, CX, DX, SI.
CircleGeometry:
    push cx
    push bx
    mov si, ax
    mov cx, 128
    mov al, [cs:ratioX]
    call .radius
    xchg ax, bx
    mov al, [cs:ratioY]
    call .radius
    call ScalePoint
    mov [cs:radiusX], bx
    mov [cs:radiusY], ax
    pop ax
    pop bx
    call ScalePoint
    mov [cs:centreX], bx
    mov [cs:centreY], ax
    ret
.radius:                            ; AL = ratio factor -> AX = r * (128 + a) / 128
    cbw
    add ax, cx
    imul si
    idiv cx
    ret

; AL = angle -> BX, AX = the point of the current circle at that angle: centre plus
; floor(radiusX * cos / 256), floor(-radiusY * sin / 256).  Changes DX.
CirclePoint:
    push ax
    call IntegerCosine
    imul word [cs:radiusX]
    mov al, ah
    mov ah, dl
    add ax, [cs:centreX]
    xchg ax, bx
    pop ax
    call IntegerSine
    neg ax
    imul word [cs:radiusY]
    mov al, ah
    mov ah, dl
    add ax, [cs:centreY]
    ret

; CIRCLE x, y, r: CX = x, BX = y, AX = r (logical).  The full figure starts and ends at
; (centre x + radiusX - 1, centre y) and has lines to the points of the 256 angles; after
; TO a, b it is a pie slice from the centre and back, after PLOT a, b the arc alone.
; Then the next CIRCLE is a full figure again.  Changes AX, BX, CX, DX, SI, DI.
CircleStatement:
    call CircleGeometry
    mov bx, [cs:centreX]
    mov ax, [cs:centreY]
    mov cl, [cs:arcStart]
    mov dx, [cs:arcPoints]
    cmp byte [cs:arcKind], 1
    je .first                       ; the pie starts at the centre
    jb .full
    mov al, cl                      ; the arc starts at its first point
    push dx
    call CirclePoint
    pop dx
    inc cx
    dec dx
    jmp .first
.full:
    add bx, [cs:radiusX]
    dec bx
    mov dx, 256
.first:
    push bx                         ; the figure's first point
    push ax
    call StoreLastPoint
    call PlotPoint
.point:
    push cx
    push dx
    mov al, cl
    call CirclePoint
    cmp bx, [cs:lastPointX]
    jne .line
    cmp ax, [cs:lastPointY]
    je .next
.line:
    call DrawLineTo
.next:
    pop dx
    pop cx
    inc cl
    dec dx
    jnz .point
    pop ax
    pop bx
    cmp byte [cs:arcKind], 2
    je .reset
    call DrawLineTo                 ; closed: back to the first point
.reset:
    xor ax, ax
    mov [cs:arcStart], al
    mov [cs:arcKind], al
    ret

; CIRCLE FILL x, y, r: CX = x, BX = y, AX = r (logical).  Rows symmetric about the
; centre's: the centre row, then for the angles 1-63 the rows between the previous
; angle's height and this one's, each a span 2h + 1 wide (2 when h = 0) around the
; centre.  Changes AX, BX, CX, DX, SI, DI.
FilledCircle:
    call CircleGeometry
    mov al, 0
    call CirclePoint
    sub bx, [cs:centreX]            ; h(0)
    xor si, si
    call .pair
    xor di, di                      ; the previous angle's height
    mov cl, 1
.angle:
    push cx
    mov al, cl
    call CirclePoint
    sub bx, [cs:centreX]            ; h
    mov si, [cs:centreY]
    sub si, ax                      ; v: the height above the centre
    push si
.rows:
    cmp si, di
    jle .reached
    call .pair
    dec si
    jmp .rows
.reached:
    pop di
    pop cx
    inc cx
    cmp cl, 64
    jb .angle
    ret
.pair:                              ; BX = h, SI = d: the spans at rows cy + d and cy - d
    call .span
    neg si
    call .span
    neg si
    ret
.span:
    push bx
    mov cx, bx
    shl cx, 1
    inc cx
    test bx, bx
    jnz .wide
    inc cx
.wide:
    neg bx
    add bx, [cs:centreX]
    mov ax, [cs:centreY]
    add ax, si
    call HorizontalRun
    pop bx
    ret
