; Lines, boxes and filled boxes.  A line is drawn as runs along its major axis: the
; slices of Bresenham's method computed by division, one run per step of the minor axis.

lineSlices:     dw 0                ; minor-axis steps left
lineMinor:      dw 0                ; m: the smaller of |dx| and |dy|
lineGap:        dw 0                ; M - m
lineAccumulator: dw 0
minorStepX:     dw 0                ; the step between two runs
minorStepY:     dw 0

; TO x, y of PLOT: BX = logical x, AX = logical y; a line from LastPoint, which becomes
; the point.  Changes AX, BX, CX, DX, SI, DI.
PlotLineTo:
    call ScalePoint
    ; fall through

; BX = x2, AX = y2 (device): a line from LastPoint to the point (both ends drawn), which
; becomes LastPoint.  The left end is the start.  x-major lines (|dx| > |dy|) are
; horizontal runs, the others vertical runs, down when the right end is lower.  Changes
; AX, BX, CX, DX, SI, DI.
DrawLineTo:
    mov cx, [cs:lastPointX]
    mov dx, [cs:lastPointY]
    call StoreLastPoint
    cmp cx, bx
    jle .leftFirst
    xchg cx, bx
    xchg dx, ax
.leftFirst:
    push cx                         ; the start
    push dx
    sub bx, cx                      ; |dx|
    sub ax, dx
    mov si, 1                       ; the y step
    jge .down
    neg ax
    neg si
.down:
    xor cx, cx                      ; CX, DX: the run step; DI, SI: the step between runs
    xor dx, dx
    xor di, di
    cmp bx, ax
    jg .xMajor
    xchg bx, ax                     ; BX = M, AX = m
    mov dx, si
    inc di
    xor si, si
    jmp .steps
.xMajor:
    inc cx
.steps:
    mov [cs:runStepX], cx
    mov [cs:runStepY], dx
    mov [cs:minorStepX], di
    mov [cs:minorStepY], si
    mov [cs:lineMinor], ax
    mov [cs:lineSlices], ax
    mov di, bx
    inc di                          ; pixels along the major axis
    sub bx, ax
    mov [cs:lineGap], bx
    add bx, ax
    shr bx, 1
    mov [cs:lineAccumulator], bx
    pop ax
    pop bx
.slice:
    cmp word [cs:lineSlices], 0
    je .last
    push ax
    mov ax, [cs:lineAccumulator]
    xor dx, dx
    div word [cs:lineMinor]         ; AX = k, DX = the remainder
    add dx, [cs:lineGap]
    mov [cs:lineAccumulator], dx
    inc ax
    mov cx, ax
    sub di, cx
    pop ax
    call MajorRun
    add bx, [cs:minorStepX]
    add ax, [cs:minorStepY]
    dec word [cs:lineSlices]
    jmp .slice
.last:
    mov cx, di
    ; fall through

; A run of DrawLineTo: horizontal (byte-wide where it can) when the line is x-major,
; else point by point.  Changes AX, BX, CX as PlotRun.
MajorRun:
    cmp word [cs:runStepY], 0
    je HorizontalRun
    jmp PlotRun

; TO x, y of BOX: BX = logical x, AX = logical y; the four sides of the box from LastPoint
; to the corner, after which LastPoint is the first corner again.  Changes AX, BX, CX,
; DX, SI, DI.
BoxTo:
    call ScalePoint
    mov cx, [cs:lastPointX]
    mov dx, [cs:lastPointY]
    push dx                         ; the corners in the order drawn
    push cx
    push ax
    push cx
    push ax
    push bx
    mov ax, dx
    call DrawLineTo                 ; (x2, y1)
    pop bx
    pop ax
    call DrawLineTo                 ; (x2, y2)
    pop bx
    pop ax
    call DrawLineTo                 ; (x1, y2)
    pop bx
    pop ax
    jmp DrawLineTo                  ; (x1, y1)

; TO x, y of BOX FILL: BX = logical x, AX = logical y; rows from LastPoint's row to the
; corner's, each a run between the two x (both included).  LastPoint stays.  Changes
; AX, BX, CX, DX, SI, DI.
FilledBoxTo:
    call ScalePoint
    mov cx, [cs:lastPointX]
    mov dx, [cs:lastPointY]
    cmp bx, cx
    jle .leftmost
    xchg bx, cx
.leftmost:
    sub cx, bx
    inc cx                          ; the run's length
    mov di, 1                       ; the row step, toward y2
    mov si, ax
    sub si, dx
    jge .rows
    neg si
    neg di
.rows:
    inc si                          ; rows
.row:
    push bx
    push cx
    mov ax, dx
    call HorizontalRun
    pop cx
    pop bx
    add dx, di
    dec si
    jnz .row
    ret

; ---- PLOT USING ------------------------------------------------------------------------

usingX:         dw 0                ; the current point, logical
usingY:         dw 0
usingStep:      dw 1
; The direction letters and their steps (x, y: -1, 0, 1 as 0, 1, 2).
DirectionLetters:   db 'HUILRKDJ'
DirectionSteps:     db 0, 0,  1, 0,  2, 0,  0, 1,  2, 1,  0, 2,  1, 2,  2, 2

; PLOT USING x, y, s$: BX = x, AX = y (logical), the direction string in the string
; accumulator; the step is 1.  Changes AX, BX, CX, DX, SI, DI.
PlotUsing:
    mov cx, 1
    ; fall through

; PLOT USING x, y, s$, step: as PlotUsing with CX = the step.  The start becomes
; LastPoint.  A count of digits stands before the letter it repeats; "+" draws lines to
; each new point, "=" draws them in backgroundColour, "-" only moves there; only capital
; letters are commands.  The accumulator is emptied at the end.  Changes AX, BX, CX,
; DX, SI, DI.
PlotUsingStep:
    mov [cs:usingStep], cx
    mov [cs:usingX], bx
    mov [cs:usingY], ax
    call SetGraphicsPosition
    mov si, State.stringAccumulator
    lodsb
    mov ah, 0
    xchg ax, cx                     ; CX = characters left
    mov dx, '+'                     ; DL = the drawing mode
    xor di, di                      ; DI = the repeat count
    jmp .next
.finished:
    mov byte [State.stringAccumulator], 0
    ret
.next:
    jcxz .finished
    lodsb
    dec cx
    cmp al, '0'
    jb .sign
    cmp al, '9'
    ja .letter
    sub al, '0'
    cbw
    xchg ax, di
    mov bx, 10
    push dx
    mul bx
    pop dx
    add di, ax
    jmp .next
.sign:
    cmp al, '+'
    je .mode
    cmp al, '-'
    je .mode
    cmp al, '='
    jne .next
.mode:
    mov dl, al
    jmp .next
.letter:
    cmp al, '='
    je .mode
    push cx
    push di
    mov di, DirectionLetters
    mov cx, 8
    push es
    push cs
    pop es
    repne scasb
    pop es
    pop di
    jne .notLetter
    sub cx, 7
    neg cx                          ; CX = the letter's index
    shl cx, 1
    mov bx, cx
    mov al, [cs:DirectionSteps + bx]
    mov ah, [cs:DirectionSteps + bx + 1]
    dec al                          ; AL = x step, AH = y step, -1 to 1
    dec ah
    push dx
    mov cx, di
    test cx, cx
    jnz .repeat
    inc cx
.repeat:
    push ax
    cbw
    imul word [cs:usingStep]
    add [cs:usingX], ax
    pop ax
    push ax
    mov al, ah
    cbw
    imul word [cs:usingStep]
    add [cs:usingY], ax
    pop ax
    loop .repeat
    pop dx
    pop cx
    push cx
    push si
    push dx
    mov bx, [cs:usingX]
    mov ax, [cs:usingY]
    call ScalePoint
    cmp dl, '-'
    je .move
    mov dh, [State.graphicsColour]
    cmp dl, '='
    jne .line
    mov dl, [State.backgroundColour]
    mov [State.graphicsColour], dl
.line:
    push dx
    call DrawLineTo
    pop dx
    mov [State.graphicsColour], dh
    jmp .drawn
.move:
    call StoreLastPoint
.drawn:
    pop dx
    pop si
    pop cx
    xor di, di                      ; the count is used up
    jmp .next
.notLetter:
    pop cx
    jmp .next
