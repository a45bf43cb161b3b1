; The printers that PRINT and the messages use: strings in the data or the code
; segment, numbers, SPC, TAB and the print zones.  The string printers advance SI and
; use CX; they keep the other registers.  Strings whose length is known may go
; straight into text video memory (the fast path) instead of through PutChar.

; ---- spacing -----------------------------------------------------------------------

; SPC: AX = number of blanks (none for 0 or less).  Keeps every register.
PrintSpaces:
    test ax, ax
    jle .done
    push cx
    mov cx, ax
.blank:
    call PrintBlank
    loop .blank
    pop cx
.done:
    ret

; TAB: AX = column (on the screen counted from windowLeft).  Blanks up to it; none when
; the column is already there or past it, and no more once a newline intervenes.  Keeps
; every register.
PrintTab:
    push ax
    push bx
    call SelectColumn
    cmp bx, State.printColumn
    jne .target
    add al, [State.windowLeft]
    adc ah, 0
.target:
    test ah, ah
    jz .next
    mov al, 255                     ; columns are bytes
.next:
    cmp [bx], al
    jae .done
    mov ah, [bx]
    call PrintBlank
    cmp [bx], ah
    ja .next
.done:
    pop bx
    pop ax
    ret

; Print zone (a comma in PRINT): blanks up to the next multiple of 16 of the column,
; 16 of them when it is on one already; a newline that brings it to 0 ends them.  Keeps
; every register.
PrintZone:
    push bx
    call SelectColumn
.blank:
    call PrintBlank
    test byte [bx], 15
    jnz .blank
    pop bx
    ret

; ---- numbers ------------------------------------------------------------------------

; AX = integer: a blank or a minus sign, the digits, a blank.  Keeps every register.
PrintInteger:
    push ax
    push cx
    push dx
    mov dx, ax
    mov al, ' '
    test dx, dx
    jns .sign
    neg dx
    mov al, '-'
.sign:
    call PutChar
    mov cx, 1
    call PrintDecimal
    call PrintBlank
    pop dx
    pop cx
    pop ax
    ret

; DX = unsigned number: a blank, then five digits with leading zeros.  Keeps every
; register.
PrintBlankAndNumber:
    push ax
    push cx
    push dx
    call PrintBlank
    mov cx, 5
    call PrintDecimal
    pop dx
    pop cx
    pop ax
    ret

; DX = unsigned number in decimal, at least CX digits.  Changes AX, CX, DX.
PrintDecimal:
    push bx
    mov bx, 10
    mov ax, dx
    push bx                         ; 10 is no digit: it marks where they end
.divide:
    xor dx, dx
    div bx
    push dx
    dec cx
    jg .divide
    test ax, ax
    jnz .divide
.digit:
    pop ax
    cmp al, 10
    je .done
    add al, '0'
    call PutChar
    jmp short .digit
.done:
    pop bx
    ret

; ---- strings in the data segment ---------------------------------------------------------
; The same routines serve strings in the code segment while stringInCode is set.

; DS:SI = zero-terminated string; SI moves past the zero.  Keeps the other registers.
PrintZeroString:
    push ax
.next:
    call FetchStringChar
    test al, al
    jz .done
    call PutChar
    jmp short .next
.done:
    pop ax
    ret

; DS:SI = counted string (length byte first); SI moves past it.  Changes CX.
PrintCountedString:
    push ax
    call FetchStringChar
    mov cl, al
    xor ch, ch
    pop ax
    ; fall through

; DS:SI = characters, CX = count; SI moves past them.  Changes CX.
PrintChars:
    jcxz .done
    push ax
    call FastPathUsable
    jnc .fast
.next:
    call FetchStringChar
    call PutChar
    loop .next
    pop ax
.done:
    ret
.fast:
    pop ax
    jmp FastPrint

; AL = the next string character, from CS:SI while stringInCode is set, else DS:SI; SI
; moves past it.  Keeps the other registers.
FetchStringChar:
    cmp byte [State.stringInCode], 0
    jne .code
    lodsb
    ret
.code:
    cs lodsb
    ret

; The string accumulator, printed and emptied.  Changes CX.
PrintAccumulator:
    push si
    mov si, State.stringAccumulator
    call PrintCountedString
    mov byte [State.stringAccumulator], 0
    pop si
    ret

; SI = a string variable's offset in the StringArea.  Changes CX.
PrintStringVariable:
    push ax
    mov ax, [State.stringAreaSegment]
    jmp short PrintFarString

; SI = offset, DX = paragraph (in the ArrayArea) of a string array element.  Changes CX.
PrintStringElement:
    push ax
    mov ax, [State.arrayAreaSegment]
    add ax, dx
    ; fall through

; AX:SI = counted string, copied to the string accumulator and printed from there.
; Pops the AX its callers pushed.  Changes CX.
PrintFarString:
    push si
    push di
    push es
    push ds
    pop es
    mov di, State.stringAccumulator
    mov ds, ax
    call CopyCountedString
    push es
    pop ds
    pop es
    pop di
    pop si
    pop ax
    jmp short PrintAccumulator

; Copies the counted string at DS:SI to ES:DI.  Changes CX, SI, DI.
CopyCountedString:
    mov cl, [si]
    xor ch, ch
    inc cx
    jmp MoveBytes

; ---- strings in the code segment -----------------------------------------------------------

; CS:SI = zero-terminated string; SI moves past the zero.  Keeps the other registers.
PrintCodeZeroString:
    mov byte [State.stringInCode], 1
    call PrintZeroString
    jmp short CodeStringDone

; CS:SI = counted string; SI moves past it.  Changes CX.
PrintCodeCountedString:
    mov byte [State.stringInCode], 1
    call PrintCountedString
    jmp short CodeStringDone

; CS:SI = characters, CX = count; SI moves past them.  Changes CX.
PrintCodeChars:
    mov byte [State.stringInCode], 1
    call PrintChars
; The end of the code-segment printers: stringInCode off again.  Keeps every register.
CodeStringDone:
    mov byte [State.stringInCode], 0
    ret

; CS:SI = string ended by a zero byte or by a byte with bit 7 set (not printed); SI
; moves past that byte.  Keeps the other registers.
PrintCodeMarkedString:
    push ax
.next:
    cs lodsb
    test al, al
    jz .done
    js .done
    call PutChar
    jmp short .next
.done:
    pop ax
    ret

; ---- the fast path ------------------------------------------------------------------------

; Carry clear when a string may go straight into video memory: the option is on, the
; output goes to the screen and the mode is one of the 80 x 25 text modes (2, 3).
; Changes AL.
FastPathUsable:
    test byte [State.consoleOptions], 1
    jz .no
    cmp byte [State.outputDevice], 0
    jne .no
    mov al, [State.modeNumber]
    cmp al, 2
    je .done
    cmp al, 3
    je .done
.no:
    stc
.done:
    ret

; CX characters (at least 1) from FetchStringChar into the text page activePage at
; videoSegment, 80 cells a row, with textAttribute.  CR, LF and BS go to the screen
; driver from the current position; a line that reaches the right edge or lineWidth
; gets its AutoNewLine.  The BIOS cursor is set when the string ends.  SI moves past
; the characters.  Changes CX.
FastPrint:
    push ax
    push bx
    push dx
    push di
    push es
    mov es, [State.videoSegment]
    call ReadConsoleCursor
    call FastPrintSetUp
.next:
    call FetchStringChar
    cmp al, 13
    je .control
    cmp al, 10
    je .control
    cmp al, 8
    je .control
    mov ah, [State.textAttribute]
    call StoreVideoCell
    inc byte [State.printColumn]
    call WindowRightEdge
    cmp dl, ah
    je .newLine
    inc dl
    mov al, [State.printColumn]
    cmp al, [State.lineWidth]
    ja .newLine
    loop .next
    jmp short .done
.newLine:
    call MoveConsoleCursor
    call AutoNewLine
    jmp short .moved
.control:
    call MoveConsoleCursor
    cmp al, 8
    jne .driver
    dec byte [State.printColumn]
.driver:
    call ScreenDriver
.moved:
    call ReadConsoleCursor
    call FastPrintSetUp
    loop .next
.done:
    call MoveConsoleCursor
    pop es
    pop di
    pop dx
    pop bx
    pop ax
    ret

; DI = the cell of row DH, column DL on activePage; BL = 1 when cells must wait for
; the horizontal retrace (MODE 3 on a CGA, which shows snow otherwise).  Keeps the
; other registers.
FastPrintSetUp:
    push ax
    mov al, 16
    mul byte [State.activePage]     ; pages lie 4096 bytes apart
    mov ah, al
    mov al, 0
    mov di, ax
    mov al, 80
    mul dh
    add al, dl
    adc ah, 0
    shl ax, 1
    add di, ax
    mov bl, 0
    cmp byte [State.modeNumber], 3
    jne .done
    cmp byte [State.adapterType], 0
    jne .done
    inc bx
.done:
    pop ax
    ret

; AX = character and attribute to ES:DI, advancing DI; with BL = 1 only during a
; horizontal retrace, with interrupts off so that none is missed.  Keeps the other
; registers.
StoreVideoCell:
    test bl, bl
    jnz .retrace
    stosw
    ret
.retrace:
    push dx
    push ax
    mov dx, 3DAh
    cli
.inRetrace:
    in al, dx
    test al, 1
    jnz .inRetrace
.wait:
    in al, dx
    test al, 1
    jz .wait
    pop ax
    stosw
    sti
    pop dx
    ret
