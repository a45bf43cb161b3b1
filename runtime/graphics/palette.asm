; PALETTE and DEF COLOR: the EGA/VGA palette registers and the VGA colour registers.

dacComponents:  db 0, 0, 0          ; red, green, blue for PALETTE n, -1

; PALETTE a, b: BX = a, AX = b.  b >= 0: palette register (a AND 15) := b AND 63;
; b = -2, -3, -4: red, green or blue of the components := a; b = -1: colour register a
; := the components; b <= -5: colour-register paging mode (-6 - b) AND 255, then page a.
; Changes AX, BX, CX, DX, DI.
PaletteStatement:
    test ax, ax
    js .special
    mov bh, al
    and bh, 63
    and bl, 15
    jmp SetPaletteRegister
.special:
    cmp ax, -1
    je .dac
    cmp ax, -4
    jl .paging
    not ax                          ; 1-3
    xchg ax, di
    mov [cs:dacComponents - 1 + di], bl
    ret
.dac:
    mov dh, [cs:dacComponents]
    mov cx, [cs:dacComponents + 1]
    xchg cl, ch                     ; CH = green, CL = blue
    jmp WriteColourRegister
.paging:
    mov bh, -6
    sub bh, al
    push bx
    mov bl, 0
    mov ax, 1013h
    int 10h
    pop bx
    mov bh, bl
    mov bl, 1
    mov ax, 1013h
    int 10h
    ret

; PALETTE alone: palette registers 15 down to 0 := 15 down to 0.  Changes AX, BX.
PaletteReset:
    mov bx, 0F0Fh
.register:
    call SetPaletteRegister
    sub bx, 0101h
    jnc .register
    ret

; DEF COLOR n, r, g, b: the four values on the stack (n pushed first), taken off by the
; return: colour register n := (r, g, b).  Changes AX, BX, CX, DX.
DefColour:
    push bp
    mov bp, sp
    mov cl, [bp + 4]
    mov ch, [bp + 6]
    mov dh, [bp + 8]
    mov bx, [bp + 10]
    call WriteColourRegister
    pop bp
    ret 8
