; The pointing devices of MOUSE(n), the MOUSE statement and CURSOR: the mouse through
; its driver (interrupt 33h), the joysticks of the game port and the light pen, chosen by
; DEF MOUSE in pointerDevice.  Positions come in the logical coordinates of the drawing
; statements (logicalWidth x logicalHeight).

; The BIOS mode the driver is told during a reset, by modeClass: a mode it knows with
; the same coordinates (0: the mode as it is).
MouseResetModes: db 0, 3, 0, 6, 0, 0, 0, 0, 0, 12h, 13h

; AL = n: MOUSE(n), the reading of the device DEF MOUSE chose.  n = 0 resets the mouse,
; 1 and 2 give x and y, 3 the buttons (bit 0 left, 1 right, 2 middle); another n, an
; unknown device or no mouse give 0.  AX = the reading.  Keeps the other registers.
MouseFunction:
    push bx
    push cx
    push dx
    mov ah, [State.pointerDevice]
    cmp al, 3
    ja .zero
    cmp ah, 3
    je .pen
    ja .zero
    test ah, ah
    jnz .joystick
    cmp [State.mousePresent], ah
    je .zero
    test al, al
    jz .reset
    push ax
    mov ax, 3
    int 33h                         ; BX = buttons, CX = x, DX = y
    pop ax
    xchg ax, bx                     ; BL = n
    cmp bl, 3
    je .done
    mov bh, [State.modeClass]
    cmp bl, 1
    jne .y
    xchg ax, cx                     ; x * logicalWidth / (640 in classes 0-2 and 4, else screenWidth)
    mov cx, 640
    cmp bh, 4
    je .width
    cmp bh, 2
    jbe .width
    mov cx, [State.screenWidth]
.width:
    mov bx, [cs:logicalWidth]
    jmp short .scale
.y:
    xchg ax, dx                     ; y * logicalHeight / (200 in classes 0-2, else screenHeight)
    mov cx, 200
    cmp bh, 2
    jbe .height
    mov cx, [State.screenHeight]
.height:
    mov bx, [cs:logicalHeight]
.scale:
    imul bx
    idiv cx
    jmp short .done
.reset:
    call ResetMouse
    jmp short .done
.joystick:
    call ReadJoystick
    jmp short .done
.pen:
    call ReadLightPen
    jmp short .done
.zero:
    xor ax, ax
.done:
    pop dx
    pop cx
    pop bx
    ret

; Start-up, SetMode and MOUSE(0): resets the mouse driver for the current mode (told
; the BIOS mode of MouseResetModes meanwhile), records in mousePresent whether one
; answered, and gives it the ranges 0-639 x 0-199 (from MODE 16: the screen's pixels)
; and the text cursor 70FFh/7000h.  AX = -1 with a mouse, else 0.  A vector that points
; nowhere counts as no driver.  Keeps the other registers.
InitMouse:
ResetMouse:
    push bx
    push cx
    push dx
    push es
    xor ax, ax
    mov es, ax
    mov bx, [es:33h * 4]
    or bx, [es:33h * 4 + 2]
    jz .record
    mov bl, [State.modeClass]
    mov bh, 0
    mov al, [cs:MouseResetModes + bx]
    mov ah, [es:449h]
    push ax
    test al, al
    jz .reset
    mov [es:449h], al
.reset:
    xor ax, ax
    int 33h
    pop bx
    mov [es:449h], bh
.record:
    mov [State.mousePresent], al
    test ax, ax
    jz .done
    mov ax, 7
    mov bx, 639
    mov cx, [State.screenWidth]
    call .range
    mov ax, 8
    mov bx, 199
    mov cx, [State.screenHeight]
    call .range
    mov ax, 0Ah
    xor bx, bx
    mov cx, 70FFh
    mov dx, 7000h
    int 33h
    mov ax, -1
.done:
    pop es
    pop dx
    pop cx
    pop bx
    ret
; AX = function, BX = the range's end below MODE 16, CX = the screen's size from it.
.range:
    mov dx, bx
    cmp byte [State.modeNumber], 16
    jb .set
    mov dx, cx
    dec dx
.set:
    xor cx, cx
    int 33h
    ret

; AX = n: the MOUSE statement; 4 shows the mouse cursor, 5 hides it, other n, another
; device or no mouse do nothing.  AX = 0.  Keeps the other registers.
MouseStatement:
    sub ax, 3                       ; 4 -> driver function 1, 5 -> 2
    cmp ax, 2
    ja .nothing
    test ax, ax
    jz .nothing
    cmp byte [State.pointerDevice], 0
    jne .nothing
    cmp byte [State.mousePresent], 0
    je .nothing
    int 33h
.nothing:
    xor ax, ax
    ret

; AX = n: CURSOR n gives the mouse driver graphics cursor n (0 arrow, 1 I-beam, 2 cross,
; 3 hand, 4 clock); other numbers and no mouse do nothing.  Changes AX.
CursorType:
    cmp ax, 4
    ja .nothing
    cmp byte [State.mousePresent], 0
    je .nothing
    push bx
    push cx
    push dx
    push es
    mov dx, 66
    mul dx
    add ax, CursorShapes
    xchg bx, ax
    push cs
    pop es
    lea dx, [bx + 2]
    mov cl, [cs:bx + 1]
    mov ch, 0
    mov bl, [cs:bx]
    mov bh, ch
    mov ax, 9
    int 33h
    pop es
    pop dx
    pop cx
    pop bx
.nothing:
    ret

; AL = n (0-3), AH = joystick 1 (A) or 2 (B) on the game port: n = 1 and 2 time the x
; and y axes (4 x the polls while the one-shot runs, 0 when it never starts or never
; ends), 3 gives the buttons once 50 readings agree (bit 0 first, bit 1 second,
; 1 = pressed), 0 gives 0.  AX = the reading.  Changes CX and DX.
ReadJoystick:
    mov dx, 201h
    mov cl, ah
    add cl, cl                      ; 2 for A, 4 for B
    cmp al, 3
    je .buttons
    sub cl, 3
    add cl, al                      ; the axis bit: x 0 (A) or 2 (B), y one higher
    mov ah, 1
    shl ah, cl
    test al, al
    jz .none
    cli
    mov cx, 10000
.settle:
    in al, dx
    test al, ah
    loopnz .settle
    jnz .timeout
    out dx, al
    mov cx, 5
.start:
    loop .start
    mov cx, 10000
.count:
    in al, dx
    test al, ah
    loopnz .count
    jnz .timeout
    sti
    mov ax, 10000 - 1
    sub ax, cx
    add ax, ax
    add ax, ax
    ret
.timeout:
    sti
.none:
    xor ax, ax
    ret
.buttons:
    add cl, 2                       ; the buttons' bits: 4 for A, 6 for B
    mov ch, 50
.read:
    in al, dx
    shr al, cl
    and al, 3
    cmp al, ah
    mov ah, al
    mov ch, 50
    jne .read
.agree:
    in al, dx
    shr al, cl
    and al, 3
    cmp al, ah
    jne .read
    dec ch
    jnz .agree
    xor al, 3
    cbw
    ret

; AL = n (0-3): the light pen through the BIOS.  A trigger stores its cell as the
; logical point penX, penY; n = 1 and 2 give them, 3 whether this reading saw a trigger
; (1 or 0), 0 gives 0.  AX = the reading.  Changes BX, CX and DX.
ReadLightPen:
    push ax
    mov ah, 04h
    int 10h                         ; AH = 1: triggered at row DH, column DL
    pop cx
    mov ch, ah
    test ah, ah
    jz .report
    push dx
    mov al, dl
    mov ah, 0
    mov bl, [State.screenLastColumn]
    mov bh, 0
    inc bx
    mov dx, [cs:logicalWidth]
    call .scale
    mov [State.penX], ax
    pop ax
    mov al, ah
    mov ah, 0
    mov bx, 25
    mov dx, [cs:logicalHeight]
    call .scale
    mov [State.penY], ax
.report:
    mov [State.penTrigger], ch
    xor ax, ax
    cmp cl, 3
    je .trigger
    dec cl
    js .done
    mov ax, [State.penX]
    jz .done
    mov ax, [State.penY]
.done:
    ret
.trigger:
    mov al, ch
    ret
; AX = value, DX = logical size, BX = divisor: AX = AX * DX / BX.
.scale:
    imul dx
    idiv bx
    ret

; The five graphics cursors of CURSOR: the hot spot (x, y), then 16 screen-mask words
; and 16 cursor-mask words, a word per row from the top, bit 15 leftmost.
CursorShapes:
    db 1, 1
    dw 3FFFh, 1FFFh, 0FFFh, 07FFh, 03FFh, 01FFh, 00FFh, 007Fh, 003Fh, 001Fh, 001Fh, 00FFh, 10FFh, 387Fh, 0F87Fh, 0F87Fh
    dw 0000h, 4000h, 6000h, 7000h, 7800h, 7C00h, 7E00h, 7F00h, 7F80h, 7FC0h, 7C00h, 6600h, 4600h, 0300h, 0300h, 0000h
    db 8, 7
    dw 87E1h, 0180h, 8001h, 0F81Fh, 0FC3Fh, 0FC3Fh, 0FC3Fh, 0FC3Fh, 0FC3Fh, 0FC3Fh, 0FC3Fh, 0FC3Fh, 0F81Fh, 8001h, 0180h, 87E1h
    dw 0000h, 781Eh, 0660h, 0180h, 0180h, 0180h, 0180h, 0180h, 0180h, 0180h, 0180h, 0180h, 0180h, 0660h, 781Eh, 0000h
    db 8, 7
    dw 0FE7Fh, 0FC3Fh, 0FC3Fh, 0FC3Fh, 0FC3Fh, 0FC3Fh, 8001h, 0000h, 8001h, 0FC3Fh, 0FC3Fh, 0FC3Fh, 0FC3Fh, 0FC3Fh, 0FE7Fh, 0FFFFh
    dw 0000h, 0180h, 0180h, 0180h, 0180h, 0180h, 0180h, 7FFEh, 0180h, 0180h, 0180h, 0180h, 0180h, 0180h, 0000h, 0000h
    db 7, 7
    dw 0F03Fh, 0F01Fh, 0F00Fh, 0F10Fh, 0103h, 0001h, 0000h, 1930h, 0000h, 0000h, 8100h, 0C100h, 0F00Fh, 0F00Fh, 0F80Fh, 0FC0Fh
    dw 0000h, 07C0h, 0460h, 0460h, 0460h, 7C7Ch, 4386h, 4286h, 4386h, 7C7Eh, 3C7Eh, 0460h, 0460h, 07E0h, 03E0h, 0000h
    db 7, 7
    dw 0F00Fh, 0E007h, 0E007h, 0C003h, 8241h, 3C3Ch, 3C3Ch, 303Ch, 203Ch, 303Ch, 3FFCh, 8001h, 0C003h, 0E007h, 0E007h, 0F00Fh
    dw 0000h, 0FF0h, 0FF0h, 0FF0h, 300Ch, 4182h, 4182h, 4182h, 4F82h, 4002h, 4002h, 300Ch, 0FF0h, 0FF0h, 0FF0h, 0000h
