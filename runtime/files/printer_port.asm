; The parallel printer ports as file numbers 80h-83h (-128 to -125): the ports of the
; BIOS printer table at 0040:0008, written and read directly.  A byte goes to the data
; port, then the status port is polled until the printer is not busy, and the strobe
; is pulsed; a read gives the status port's value.  Nothing happens while a file error
; is pending.

BIOS_PRINTER_TABLE equ 8            ; in segment 40h: a word per port, 0 = none

; ZF clear when the current file number is a printer port.  Keeps every register.
PrinterPortSelected:
    test byte [cs:currentFileNumber], 80h
    ret

; AL = a file number 80h-83h.  DX = the port base the BIOS lists for it, ZF set when it
; lists none.  Keeps the other registers.
PrinterPortBase:
    push bx
    push ds
    mov bx, 40h
    mov ds, bx
    mov bl, al
    and bx, 3
    shl bx, 1
    mov dx, [bx + BIOS_PRINTER_TABLE]
    pop ds
    pop bx
    test dx, dx
    ret

; PortWriteByte: AL to the printer port of the current file number.  While the printer
; is busy, DOS looks at the keyboard between rounds of 1000 polls (function 0Bh), so
; Ctrl-C can end the wait.  Keeps every register but flags.
PortWriteByte:
    call SerialSelected
    jnc SerialWriteByte
    call FileErrorPending
    jc .done
    push ax
    push cx
    push dx
    push ax
    mov al, [cs:currentFileNumber]
    call PrinterPortBase
    pop ax
    out dx, al
    inc dx
.round:
    mov cx, 1000
.poll:
    in al, dx
    test al, 80h                    ; not busy
    jnz .ready
    loop .poll
    mov ah, 0Bh
    int 21h
    jmp short .round
.ready:
    inc dx
    mov al, 0Dh                     ; strobe on, then off
    out dx, al
    mov al, 0Ch
    out dx, al
    pop dx
    pop cx
    pop ax
.done:
    ret

; PortWriteBytes: CX bytes from DS:SI to the printer port, as PortWriteByte.  SI moves
; past them.  Changes AX, CX.
PortWriteBytes:
    jcxz .done
.next:
    lodsb
    call PortWriteByte
    loop .next
.done:
    ret

; PortStatusByte: AL = the status port of the current file number's printer.  Changes
; AH.
PortStatusByte:
    call SerialSelected
    jnc SerialReadByte
    call FileErrorPending
    jc .done
    push dx
    mov al, [cs:currentFileNumber]
    call PrinterPortBase
    inc dx
    in al, dx
    pop dx
.done:
    ret

; PortStatusBytes: CX bytes to DS:DI, each the printer's status port.  DI moves past
; them.  Changes AX, CX.
PortStatusBytes:
    jcxz .done
    push es
    push ds
    pop es
.next:
    call PortStatusByte
    jc .popped
    stosb
    loop .next
.popped:
    pop es
.done:
    ret
