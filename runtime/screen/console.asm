; Text console output.
;
; Every printed character passes through PutChar, which keeps the print column of the
; device it goes to and routes it to the screen, the printer, DOS standard output or a
; file.  The screen driver writes through the BIOS inside the text window, wrapping at
; its right edge and scrolling it at its bottom.
;
; The other console files: the string, number and spacing printers with the fast path
; into video memory, and LOCATE, CLS and the other cursor and window statements.

%include "screen/console_print.asm"
%include "screen/console_window.asm"
%include "screen/logical_position.asm"

; ---- PutChar and the newlines -----------------------------------------------------------

; PutChar: AL = character.  Keeps every register.
PutChar:
    push ax
    push bx
    call SelectColumn
    cmp al, 13
    jne .notReturn
    mov byte [bx], 0
    jmp short .route
.notReturn:
    cmp al, 10
    je .route
    cmp al, 8
    jne .advance
    dec byte [bx]
    jmp short .route
.advance:
    inc byte [bx]                   ; every other character, BEL included
.route:
    call RouteChar
    mov al, [bx]
    cmp al, [bx + 1]                ; the width follows its column
    jbe .done
    call AutoNewLine
.done:
    pop bx
    pop ax
    ret

; BX = the column field of the current output device; its width is the next byte.
; Keeps the other registers.
SelectColumn:
    mov bx, State.printColumn
    cmp byte [State.outputDevice], 0
    je .done
    mov bx, State.printerColumn
    cmp byte [State.outputDevice], 80h
    je .done
    mov bx, State.fileColumn
.done:
    ret

; AL = character to the current output device.  Changes AH.
RouteChar:
    mov ah, [State.outputDevice]
    test ah, ah
    jnz .notScreen
    jmp ConsoleOutputSlot
.notScreen:
    cmp ah, 80h
    jb .file
    ja .notPrinter                  ; 81h-83h: the printer ports as file numbers
    jmp PrinterOutputSlot
.notPrinter:
    cmp ah, 0EAh
    jne .file
    push ax
    push dx
    mov dl, al                      ; DOS standard output, which can be redirected
    mov ah, 2
    int 21h
    pop dx
    pop ax
    ret
.file:
    jmp WriteFileChar               ; AL to the file the output device selects

; NewLine: CR and LF through PutChar.  Keeps every register.
NewLine:
    push ax
    mov al, 13
    call PutChar
    mov al, 10
    call PutChar
    pop ax
    ret

; One blank through PutChar.  Keeps every register.
PrintBlank:
    push ax
    mov al, ' '
    call PutChar
    pop ax
    ret

; The newline of a line that reached its width: on the screen the text continues at
; column wrapIndent of the new row, other devices get wrapIndent blanks.  Keeps every
; register.
AutoNewLine:
    call NewLine
    push cx
    cmp byte [State.outputDevice], 0
    jne .blanks
    push bx
    push dx
    call ReadConsoleCursor
    mov dl, [State.wrapIndent]
    mov [State.printColumn], dl
    call MoveConsoleCursor
    pop dx
    pop bx
    pop cx
    ret
.blanks:
    mov cl, [State.wrapIndent]
    xor ch, ch
    jcxz .done
.blank:
    call PrintBlank
    loop .blank
.done:
    pop cx
    ret

; ---- the screen driver ----------------------------------------------------------------

; ScreenDriver (vector slot 0106h): AL = character to the cursor of activePage.  Keeps
; every register.  Only CR and the wrap at the right edge set printColumn (to the
; column of the new position).
ScreenDriver:
    push ax
    push bx
    push cx
    push dx
    call ReadConsoleCursor
    cmp al, 7
    je .bell
    cmp al, 13
    je .return
    cmp al, 10
    je .lineFeed
    cmp al, 8
    je .backspace
    mov bl, [State.textAttribute]
    cmp word [State.biosMode], 13h
    jne .write
    mov bl, [State.graphicsColour]  ; 256 colours: the drawing colour
.write:
    mov cx, 1
    mov ah, 9
    int 10h
    call WindowRightEdge
    cmp dl, ah
    je .wrap
    inc dl
    call MoveConsoleCursor
    jmp short .done
.wrap:                              ; the last column is written: a newline at once
    call ScreenReturn
    call ScreenLineFeed
    mov dl, [State.wrapIndent]
    mov [State.printColumn], dl
    call MoveConsoleCursor
    jmp short .done
.bell:
    mov dl, al                      ; the DOS console sounds it
    mov ah, 2
    int 21h
    jmp short .done
.return:
    call ScreenReturn
    jmp short .done
.lineFeed:
    call ScreenLineFeed
    jmp short .done
.backspace:
    call ScreenBackspace
.done:
    pop dx
    pop cx
    pop bx
    pop ax
    ret

; The screen driver's control characters take the cursor in DH (row), DL (column)
; and BH = activePage, and leave the new position in DH, DL with the cursor there.

; CR: DL to the window's left edge, or to column 0 from outside the window.  Keeps the
; other registers.
ScreenReturn:
    call OutsideWindow
    mov dl, 0
    jc .column
    mov dl, [State.windowLeft]
.column:
    mov [State.printColumn], dl
    jmp short MoveConsoleCursor

; LF: DH down one row; on the window's bottom row the window scrolls up instead.  Keeps
; the other registers.
ScreenLineFeed:
    call OutsideWindow
    jc .down
    cmp dh, [State.windowBottom]
    jne .down
    push ax
    push bx
    call BlankAttribute
    mov bh, al
    call ScrollWindowUp
    pop bx
    pop ax
    ret
.down:
    inc dh
    jmp short MoveConsoleCursor

; BS: DL left one column; from the window's left edge to the right edge of the row above
; (DH up one), but not above the window.  Keeps the other registers.
ScreenBackspace:
    call OutsideWindow
    jc .left
    cmp dl, [State.windowLeft]
    jne .left
    cmp dh, [State.windowTop]
    je .stay
    dec dh
    mov dl, [State.windowRight]
    jmp short MoveConsoleCursor
.left:
    test dl, dl
    jz .stay
    dec dl
    jmp short MoveConsoleCursor
.stay:
    ret

; DH, DL = the cursor of activePage, BH = activePage.  Keeps the other registers.
ReadConsoleCursor:
    push ax
    push cx
    mov bh, [State.activePage]
    mov ah, 3
    int 10h
    pop cx
    pop ax
    ret

; Cursor of page BH to row DH, column DL.  Keeps every register.
MoveConsoleCursor:
    push ax
    mov ah, 2
    int 10h
    pop ax
    ret

; Carry set when row DH, column DL lies outside the text window.  Keeps every register.
OutsideWindow:
    cmp dh, [State.windowTop]
    jb .done
    cmp [State.windowBottom], dh
    jb .done
    cmp dl, [State.windowLeft]
    jb .done
    cmp [State.windowRight], dl
.done:
    ret

; AH = the last column a character is written at before the line wraps: windowRight,
; or screenLastColumn when the cursor (DH, DL) is outside the window.  Keeps the other
; registers.
WindowRightEdge:
    mov ah, [State.windowRight]
    call OutsideWindow
    jnc .done
    mov ah, [State.screenLastColumn]
.done:
    ret

; AL = the attribute of the blanks that scrolling and CLS LINE bring in.  Keeps the
; other registers.
BlankAttribute:
    mov al, [State.textAttribute]
    cmp byte [State.graphicsMode], 0
    je .done
    mov al, [State.backgroundColour]
.done:
    ret

; Scrolls the text window up one line, bringing in blanks of attribute BH.  Changes AX.
ScrollWindowUp:
    push cx
    push dx
    mov cx, [State.windowLeft]      ; CL = left column, CH = top row
    mov dx, [State.windowRight]     ; DL = right column, DH = bottom row
    mov ax, 601h
    int 10h
    pop dx
    pop cx
    ret
