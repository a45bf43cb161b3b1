; The graphics cursor, scaling, clipping, and single points in every mode class.

lastPointX:     dw 0                ; LastPoint, device coordinates
lastPointY:     dw 0
plotMode:       db 0                ; PLOT = n
runStepX:       dw 1                ; the step between the points of a run
runStepY:       dw 0

; BX = logical x, AX = logical y -> BX, AX = the device point: x * screenWidth /
; logicalWidth, y * screenHeight / logicalHeight (signed, truncated toward zero).  A
; logical size of 0 raises the division error.  Keeps the other registers.
ScaleCoordinates:
ScalePoint:
    push dx
    imul word [State.screenHeight]
    idiv word [cs:logicalHeight]
    xchg ax, bx
    imul word [State.screenWidth]
    idiv word [cs:logicalWidth]
    xchg ax, bx
    pop dx
    ret

; BX = x, AX = y (device) -> CF set when the point lies on the screen (negative values
; compare as large ones).  Keeps every register.
ClipTest:
    cmp bx, [State.screenWidth]
    jnc .done
    cmp ax, [State.screenHeight]
.done:
    ret

; LastPoint := (0, 0), plot mode 0 (program start).  Keeps every register.
ResetGraphicsCursor:
    mov word [cs:lastPointX], 0
    mov word [cs:lastPointY], 0
    mov byte [cs:plotMode], 0
    ret

; BX = logical x, AX = logical y: LastPoint := the device point, nothing drawn (the first
; point of PLOT ... TO, BOX, GET and PUT).  Changes AX and BX (the device point).
SetGraphicsPosition:
    call ScalePoint
    ; fall through

; BX = x, AX = y (device): LastPoint := the point.  Keeps every register.
StoreLastPoint:
    mov [cs:lastPointX], bx
    mov [cs:lastPointY], ax
    ret

; PLOT x, y: BX = logical x, AX = logical y; the point becomes LastPoint and is drawn.
; Changes AX and BX (the device point).
PlotStatement:
    call SetGraphicsPosition
    ; fall through

; BX = x, AX = y (device): the point in graphicsColour, nothing outside the screen.  Text
; modes write the character graphicsColour with textAttribute at row y, column x of
; activePage through LOCATE (the cursor stays there); graphics modes write video memory
; (directGraphics) or call the BIOS.  Keeps every register.
PlotPoint:
    call ClipTest
    jnc .outside
    push ax
    push bx
    push cx
    push dx
    cmp byte [State.graphicsMode], 0
    je .text
    cmp byte [cs:directGraphics], 0
    jne .direct
    mov cx, bx
    mov dx, ax
    mov al, [State.graphicsColour]
    mov bh, [State.visiblePage]
    mov ah, 0Ch
    int 10h
    jmp .done
.text:
    call Locate
    mov ax, 0900h
    mov al, [State.graphicsColour]
    mov bl, [State.textAttribute]
    mov bh, [State.activePage]
    mov cx, 1
    int 10h
    jmp .done
.direct:
    push di
    push es
    call PixelAddress
    call WritePixel
    pop es
    pop di
.done:
    pop dx
    pop cx
    pop bx
    pop ax
.outside:
    ret

; ES:DI, DL = a pixel from PixelAddress: the pixel := graphicsColour.  Packed classes
; merge the colour's pattern under the mask; planar ones clear the pixel in all planes,
; then set it in the colour's planes, and leave the map mask, function and bit mask at
; their defaults.  Changes AX, CL, DX.
WritePixel:
    mov al, [State.graphicsColour]
    mov cl, [State.modeClass]
    cmp cl, 10
    je .store
    cmp cl, 6
    jae .planar
    call ColourPattern
    and al, dl
    not dl
    and dl, [es:di]
    or al, dl
.store:
    mov [es:di], al
    ret
.planar:
    mov cl, al
    mov ah, dl
    mov al, 8                       ; bit mask := the pixel's bit
    mov dx, 3CEh
    out dx, ax
    mov ax, 0003h                   ; function: replace
    out dx, ax
    mov dl, 0C4h
    mov ax, 0F02h                   ; map mask: every plane
    out dx, ax
    mov al, [es:di]                 ; the latches keep the other bits
    mov byte [es:di], 0
    mov ah, cl
    mov al, 2
    out dx, ax                      ; map mask: the colour's planes
    mov byte [es:di], 0FFh
    mov ax, 0F02h
    out dx, ax
    mov dl, 0CEh
    mov ax, 0FF08h
    out dx, ax
    ret

; AL = colour -> AL = its byte pattern in the packed classes 3-5: 00h/FFh by bit 0 in
; the two-colour classes, 00h, 55h, AAh or FFh in class 4.  Changes AH.
ColourPattern:
    cmp byte [State.modeClass], 4
    je .four
    and al, 1
    neg al
    ret
.four:
    and al, 3
    push dx
    mov dl, 55h
    mul dl
    pop dx
    ret

; BX = x, AX = y (device, on the screen) -> ES:DI = the pixel's byte in video memory,
; with its VESA bank selected; DL = the pixel's bits in the byte (class 10: any).
; Classes 3-5 interleave rows (2000h apart; Hercules four parts of 90 bytes a row, CGA
; two of 80); the planar and byte classes are linear, banked past 64 KB.  Changes AX,
; CX, DH.
PixelAddress:
    mov es, [State.videoSegment]
    mov cl, [State.modeClass]
    cmp cl, 6
    jae .linear
    mov ch, 3                       ; x shift: 8 pixels a byte
    mov dl, al
    mov di, 80
    cmp cl, 3
    jne .halves
    and dl, 3
    shr ax, 1
    mov di, 90
    jmp .rows
.halves:
    and dl, 1
    cmp cl, 4
    jne .rows
    dec ch                          ; class 4: 4 pixels a byte
.rows:
    shr ax, 1
    push dx
    mul di
    mov di, ax
    pop dx
    mov dh, dl
    mov cl, 5
    shl dh, cl                      ; part x 2000h
    mov dl, 0
    add di, dx
    mov ax, bx
    mov cl, ch
    shr ax, cl
    add di, ax
    mov cl, bl
    mov dl, 80h
    cmp ch, 3
    je .mask
    and cl, 3
    shl cl, 1
    mov dl, 0C0h
    jmp .shift
.linear:
    mov dx, bx
    cmp cl, 10
    je .bytes
    mov cl, 3
    shr dx, cl
.bytes:
    push dx
    mul word [State.bytesPerRow]
    pop di
    add ax, di
    adc dx, 0
    mov di, ax
    cmp byte [State.bankCount], 1
    jbe .bit
    call SelectBank
.bit:
    mov cl, bl
    mov dl, 80h
.mask:
    and cl, 7
.shift:
    shr dl, cl
    ret

; DX:AX = offset in the screen's memory -> DI = offset in the VESA window, the window
; moved to the bank that holds it (the BIOS is called only when the bank changes; read
; and write windows both when they differ).  Changes AX, DX.
SelectBank:
    mov di, ax
    mov ax, dx                      ; a 64 KB window: the high word is the bank
    cmp word [State.vesaWindowBytes], 0
    je .bank
    mov ax, di
    div word [State.vesaWindowBytes]
    mov di, dx
.bank:
    mul word [State.bankStep]
    cmp ax, [State.currentBank]
    je .done
    mov [State.currentBank], ax
    push bx
    mov dx, ax
    mov bl, [State.vesaReadWindow]
    call .window
    cmp bl, [State.vesaWriteWindow]
    je .same
    mov bl, [State.vesaWriteWindow]
    call .window
.same:
    pop bx
.done:
    ret
.window:
    mov bh, 0
    mov ax, 4F05h
    push dx
    int 10h
    pop dx
    ret

; BX = x, AX = y (device) -> AX = the point's colour, -1 outside the screen.  Graphics
; modes ask the BIOS (page visiblePage), except Hercules graphics, tested in video memory
; (0 or 1).  Text modes read the cell at row y, column x of activePage (the cursor is
; put back): the character code when modeNumber is even, the attribute's foreground
; nibble when it is odd.  Keeps the other registers.
ReadPoint:
    call ClipTest
    jc .inside
    mov ax, -1
    ret
.inside:
    push bx
    push cx
    push dx
    cmp byte [State.graphicsMode], 0
    je .text
    cmp byte [State.modeClass], 3
    je .hercules
    mov cx, bx
    mov dx, ax
    mov bh, [State.visiblePage]
    mov ah, 0Dh
    int 10h
    jmp .byte
.hercules:
    push di
    push es
    call PixelAddress
    and dl, [es:di]
    pop es
    pop di
    mov ax, 1
    jnz .done
    dec ax
    jmp .done
.text:
    mov dh, al
    mov dl, bl
    mov bh, [State.activePage]
    push dx
    mov ah, 3
    int 10h                         ; DX = the cursor now
    pop ax
    push dx
    xchg dx, ax
    mov ah, 2
    int 10h
    mov ah, 8
    int 10h
    pop dx
    push ax
    mov ah, 2
    int 10h
    pop ax
    test byte [State.modeNumber], 1
    jz .byte
    mov al, ah
    and al, 0Fh
.byte:
    mov ah, 0
.done:
    pop dx
    pop cx
    pop bx
    ret

; POINT(x, y): BX = logical x, AX = logical y -> AX = ReadPoint of the device point.
; Changes BX.
PointFunction:
    call ScalePoint
    jmp ReadPoint

; BX = x, AX = y (device), CX = count: CX points from there, runStepX and runStepY
; apart -> BX, AX = the point after the last.  Changes CX.
PlotRun:
    jcxz .done
.point:
    call PlotPoint
    add bx, [cs:runStepX]
    add ax, [cs:runStepY]
    loop .point
.done:
    ret

; BX = x, AX = y (device), CX = count: a run to the right -> BX = x + count.  Graphics
; classes 3-9 with directGraphics write it a byte at a time (the masks of the pixels in
; each byte, the run cut to the screen first); text, class 10 and the BIOS point by
; point.  Changes AX, BX, CX.
HorizontalRun:
    mov word [cs:runStepX], 1
    mov word [cs:runStepY], 0
    cmp byte [State.graphicsMode], 0
    je PlotRun
    cmp byte [cs:directGraphics], 0
    je PlotRun
    cmp byte [State.modeClass], 10
    jae PlotRun
    push dx
    push di
    push es
    mov dx, bx
    add dx, cx
    push dx                         ; where BX ends
    cmp ax, [State.screenHeight]
    jae .done
    test bx, bx
    jns .leftIn
    add cx, bx
    xor bx, bx
.leftIn:
    mov dx, [State.screenWidth]
    sub dx, bx
    jle .done
    cmp cx, dx
    jle .byte
    mov cx, dx
.byte:
    test cx, cx
    jle .done
    push ax
    push cx
    call PixelAddress               ; DL = the first pixel's bits
    pop cx
    mov dh, 0
.gather:                            ; DH = the bits of the run's pixels in this byte
    or dh, dl
    inc bx
    dec cx
    jz .write
    shr dl, 1
    cmp byte [State.modeClass], 4
    jne .next
    shr dl, 1
.next:
    test dl, dl
    jnz .gather
.write:
    mov dl, dh
    push cx
    call WritePixel
    pop cx
    pop ax
    jmp .byte
.done:
    pop bx
    pop es
    pop di
    pop dx
    ret

; COORDINATE w, h: BX = logical width, AX = logical height.  Keeps every register.
CoordinateScale:
    mov [cs:logicalWidth], bx
    mov [cs:logicalHeight], ax
    ret

; COORDINATE WINDOW: the logical size becomes the mode's screenWidth x screenHeight.
; Changes AX and BX.
CoordinateWindow:
    mov bx, [State.screenWidth]
    mov ax, [State.screenHeight]
    jmp CoordinateScale

; PLOT = n: AL = n.  Plot mode 1 sends 12h to the printer when it starts, 41h when it
; ends; the same value again does nothing.  Keeps every register.
PlotModeSet:
    cmp al, [cs:plotMode]
    je .done
    push ax
    mov ah, al
    mov al, 12h
    cmp ah, 1
    je .send
    mov al, 41h
    cmp byte [cs:plotMode], 1
    jne .store
.send:
    call PrinterByte
.store:
    mov [cs:plotMode], ah
    pop ax
.done:
    ret

; PLOT = 0, the end of every program.  Keeps every register.
PlotModeOff:
    push ax
    mov al, 0
    call PlotModeSet
    pop ax
    ret
