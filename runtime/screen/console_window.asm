; The cursor and the text window: LOCATE, CSRLIN, POS, the forms of CLS, VIEW PRINT,
; TFORMAT.  Positions are not checked: the BIOS gets them as they are.

; LOCATE, column first: AX = column, BX = row.  Changes AX and BX (exchanged, and
; decremented by a 1-based origin).
LocateColumnFirst:
    xchg ax, bx
    ; fall through

; LOCATE: AX = row, BX = column.  The cursor of activePage goes there and printColumn
; follows.  The first two bytes are the coordinate origin that the configuration sets:
; 90h 90h for 0-based, DEC BX and DEC AX (4Bh 48h) for 1-based coordinates.  Changes AX
; and BX only by that origin.
Locate:
LocateOrigin:
    nop
    nop
    push bx
    push dx
    mov dh, al
    mov dl, bl
    mov [State.printColumn], bl
    mov bh, [State.activePage]
    call MoveConsoleCursor
    pop dx
    pop bx
    ret

; CSRLIN: AX = the cursor row on visiblePage.  The byte at CsrlinOrigin is the origin
; option: 90h for 0-based rows, INC AX (40h) for 1-based ones.  Keeps the other
; registers.
Csrlin:
    push bx
    push cx
    push dx
    mov bh, [State.visiblePage]
    mov ah, 3
    int 10h
    mov al, dh
    mov ah, 0
; The origin option inside Csrlin, not an entry of its own: the rest of Csrlin.  Keeps
; the other registers.
CsrlinOrigin:
    nop
    pop dx
    pop cx
    pop bx
    ret

; POS: AX = 0 for the screen, 1 for the printer, other for a file; AX = that column.
; Keeps the other registers.
Pos:
    push bx
    mov bx, State.printColumn
    test ax, ax
    jz .column
    mov bx, State.printerColumn
    dec ax
    jz .column
    mov bx, State.fileColumn
.column:
    mov al, [bx]
    mov ah, 0
    pop bx
    ret

; ---- CLS ----------------------------------------------------------------------------

; CLS: clears the window and homes the cursor.  Keeps every register.
ClearScreen:
    push ax
    push bx
    push cx
    push dx
    cmp byte [State.modeNumber], 20
    jne .bios
    cmp word [State.windowLeft], 0          ; left 0, top 0
    jne .bios
    cmp word [State.windowRight], 23 * 256 + 79
    jne .bios
    call ClearHerculesScreen
    jmp short .home
.bios:
    mov cx, [State.windowLeft]
    mov dx, [State.windowRight]
    call ClearWindowRegion
.home:
    call HomeConsoleCursor
    pop dx
    pop cx
    pop bx
    pop ax
    ret

; The whole 32 KB of a Hercules graphics screen, with the display off meanwhile.
; Changes AX, CX, DX.
ClearHerculesScreen:
    push di
    push es
    mov dx, 3B8h
    mov al, 02h                     ; graphics, screen off
    out dx, al
    mov es, [State.videoSegment]
    xor di, di
    mov cx, 4000h
    xor ax, ax
    rep stosw
    mov al, 0Ah                     ; graphics, screen on
    cmp byte [State.visiblePage], 0
    je .show
    or al, 80h                      ; the second page
.show:
    out dx, al
    pop es
    pop di
    ret

; Clears rows CH-DH, columns CL-DL of the screen, but only while activePage is the
; page shown.  Changes AX, BH.
ClearWindowRegion:
    mov al, [State.activePage]
    cmp al, [State.visiblePage]
    jne .done
    mov bh, [State.textAttribute]   ; text modes and MODE 18
    cmp byte [State.graphicsMode], 0
    je .clear
    cmp byte [State.modeNumber], 18
    je .clear
    mov bh, [State.backgroundColour]
    cmp byte [State.modeNumber], 21
    je .clear
    cmp byte [State.modeClass], 10
    je .clear
    mov bh, 0                       ; the other graphics modes
.clear:
    mov ax, 600h
    int 10h
.done:
    ret

; Cursor of activePage to the window's top-left corner; printColumn follows.  Changes
; BH, DX.
HomeConsoleCursor:
    mov dx, [State.windowLeft]      ; DL = left, DH = top
    mov [State.printColumn], dl
    mov bh, [State.activePage]
    jmp MoveConsoleCursor

; CLS n: AL = character written over the whole window; then the cursor goes home.
; Keeps every register.
ClearWithChar:
    push ax
    push bx
    push cx
    push dx
    mov ah, 9
    mov bl, [State.textAttribute]
    mov bh, [State.activePage]
    cmp byte [State.modeClass], 10
    jne .rows
    mov bh, [State.backgroundColour] ; 256-colour modes take it where the page goes
.rows:
    mov dx, [State.windowLeft]
.row:
    push bx
    mov bh, [State.activePage]
    call MoveConsoleCursor
    pop bx
    mov cl, [State.windowRight]
    sub cl, dl
    mov ch, 0
    inc cx
    push ax
    int 10h
    pop ax
    inc dh
    cmp dh, [State.windowBottom]
    jbe .row
    call HomeConsoleCursor
    pop dx
    pop cx
    pop bx
    pop ax
    ret

; CLS LINE: blanks from the cursor to windowRight; the cursor stays.  Keeps every
; register.
ClearLine:
    push ax
    push bx
    push cx
    push dx
    call ReadConsoleCursor
    call ClearToRightEdge
    pop dx
    pop cx
    pop bx
    pop ax
    ret

; CLS PAGE: clears the rows below the cursor to the window's bottom-right corner, then
; the cursor's row from the cursor on; the cursor stays.  Keeps every register.
ClearToEnd:
    push ax
    push bx
    push cx
    push dx
    call ReadConsoleCursor
    push dx
    cmp dh, [State.windowBottom]
    jae .line
    inc dh
    mov ch, dh
    mov cl, [State.windowLeft]
    mov dx, [State.windowRight]
    call ClearWindowRegion
.line:
    pop dx
    mov bh, [State.activePage]
    call ClearToRightEdge
    pop dx
    pop cx
    pop bx
    pop ax
    ret

; Blanks from row DH, column DL to windowRight on page BH.  Changes AX, BL, CX.
ClearToRightEdge:
    call BlankAttribute
    mov bl, al
    mov cl, [State.windowRight]
    sub cl, dl
    jb .done                        ; the cursor is right of the window
    mov ch, 0
    inc cx
    mov ax, 920h
    int 10h
.done:
    ret

; ---- window and text format -----------------------------------------------------------------

; VIEW PRINT: BX = top row (its high byte becomes windowLeft, 0 for any real row),
; AL = bottom row.  The window spans columns up to 79; wrapped lines start at column 0.
; Keeps every register.
ViewPrint:
    mov [State.windowLeft], bh
    mov [State.windowTop], bl
    mov byte [State.windowRight], 79
    mov [State.windowBottom], al
    mov byte [State.wrapIndent], 0
    ret

; TFORMAT: AL = value for BIOS video function 44h.  Changes AX.
TextFormat:
    mov ah, 44h
    int 10h
    ret
