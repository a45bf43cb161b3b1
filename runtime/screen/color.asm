; COLOR in its three forms, and the palette and colour-register services it uses.

; COLOR foreground: AL = colour.  Below 16 it replaces the attribute's foreground
; nibble, otherwise the whole attribute; it is also the drawing colour.  Changes AX, DX.
ColorForeground:
    mov [State.graphicsColour], al
    cmp al, 16
    jae .attribute
    mov ah, [State.textAttribute]
    and ah, 0F0h
    or al, ah
.attribute:
    mov [State.textAttribute], al
    cmp byte [State.modeNumber], 21     ; 640 x 480 in two colours
    jne .done
    mov dx, 3D8h
    mov al, 1Ch
    out dx, al
    inc dx
    and al, [State.graphicsColour]
    out dx, al
.done:
    ret

; COLOR background: AL = colour.  Below 16 it replaces the attribute's background
; nibble, otherwise the whole attribute; graphics modes show it as their background.
; Changes AX, BX, CX, DH.
ColorBackground:
    mov [State.backgroundColour], al
    cmp al, 16
    jae .attribute
    mov cl, 4
    shl al, cl
    mov ah, [State.textAttribute]
    and ah, 0Fh
    or al, ah
.attribute:
    mov [State.textAttribute], al
    mov bl, [State.backgroundColour]
    mov al, [State.modeNumber]
    cmp al, 23
    je .colourZero
    cmp al, 19
    je .paletteZero
    cmp al, 22
    je .paletteZero
    push si
    mov si, BackgroundModes
.next:
    cs lodsw                            ; MODE, BH for BIOS function 0Bh
    cmp al, 0FFh
    je .notListed
    cmp al, [State.modeNumber]
    jne .next
    pop si
    mov bh, ah
    mov ah, 0Bh
    int 10h
    ret
.notListed:
    pop si
    ret
.paletteZero:
    mov bh, bl
    mov bl, 0
    jmp SetPaletteRegister
.colourZero:
    ; 256 colours: colour register 0 takes the red, green and blue of register c.
    mov bh, 0
    call ReadColourRegister
    xor bx, bx
    jmp WriteColourRegister

; The modes whose background is set through BIOS function 0Bh, with its BH: 1 selects
; the CGA palette, 0 the background (border) colour.
BackgroundModes:
    db 5, 1, 13, 1, 7, 0, 21, 0, 15, 0, 16, 0, 0FFh, 0

; COLOR border: AL = colour, by the BIOS mode (its high byte goes to the BIOS in BH).
; Changes AX, BX.
ColorBorder:
    mov bl, al
    mov ax, [State.biosMode]
    mov bh, ah
    cmp al, 05h
    jbe .cgaBorder
    cmp al, 0Dh
    je .cgaBorder
    cmp al, 0Eh
    je .cgaBorder
    cmp al, 10h
    jb .done
    push bx
    mov ax, 1003h                       ; blinking off
    mov bl, 0
    int 10h
    pop bx
    mov bh, bl
    mov ax, 1001h                       ; overscan register
    int 10h
.done:
    ret
.cgaBorder:
    mov ah, 0Bh
    int 10h
    ret

; EGA/VGA palette register BL := BH.  Changes AX.
SetPaletteRegister:
    mov ax, 1000h
    int 10h
    ret

; Colour register BX -> DH = red, CH = green, CL = blue.  Changes AX.
ReadColourRegister:
    mov ax, 1015h
    int 10h
    ret

; Colour register BX := DH red, CH green, CL blue.  Changes AX.
WriteColourRegister:
    mov ax, 1010h
    int 10h
    ret
