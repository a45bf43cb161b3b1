; The serial ports as file numbers -1 to -8 (F8h-FFh): an 8250-family UART driven through
; its registers, polled or with an interrupt-driven receive buffer in DOS memory.  Each
; port has a 20-byte record in the code segment (the interrupt entries find theirs with
; CS only); record i belongs to port number -(i + 1).

SP_HEAD       equ 0                 ; word: receive buffer write index
SP_SEGMENT    equ 2                 ; word: receive buffer segment, 0 = no buffer
SP_BASE       equ 4                 ; word: UART base address in use
SP_LIMIT      equ 6                 ; word: buffer size - 1, where the indexes wrap
SP_TAIL       equ 8                 ; word: receive buffer read index
SP_VECTOR     equ 10                ; dword: the vector the interrupt entry replaced
SP_NUMBER     equ 14                ; byte: the port number while a buffer is installed
SP_DEFAULT_IRQ  equ 15
SP_DEFAULT_BASE equ 16
SP_MASK       equ 18                ; byte: the 8259's mask register before installation
SP_IRQ        equ 19                ; byte: IRQ in use
SP_SIZE       equ 20
UART_IER      equ 1                 ; register offsets from the base
UART_LCR      equ 3
UART_MCR      equ 4
UART_LSR      equ 5

%macro PORT_RECORD 2                ; default base, default IRQ
    dw 0, 0, %1, 0, 0, 0, 0
    db 0, %2
    dw %1
    db 0, %2
%endmacro
serialPorts:
    PORT_RECORD 3F8h, 4
    PORT_RECORD 2F8h, 3
    PORT_RECORD 3E8h, 4
    PORT_RECORD 2E8h, 3
    PORT_RECORD 3F8h, 3
    PORT_RECORD 2F8h, 4
    PORT_RECORD 3E8h, 3
    PORT_RECORD 2E8h, 4

serialLineError:  db 0              ; a received byte was lost or damaged: ON COM ERROR
serialAgain:      db 0              ; the port whose last byte the next read gives again
serialLast:       db 0              ; the last byte read from a port

%include "serial/open.asm"
%include "serial/transfer.asm"

; SerialRecord: AL = a port number.  BX = its record; CF set (BX unchanged) when AL is
; none of -1..-8.  Keeps the other registers.
SerialRecord:
    push ax
    not al
    cmp al, 8
    cmc
    jc .done
    mov ah, SP_SIZE
    mul ah
    add ax, serialPorts
    xchg bx, ax
.done:
    pop ax
    ret

; CF clear when the current file number is a serial port; at .number, when AL is one.
; Keeps every register.
SerialSelected:
    cmp byte [cs:currentFileNumber], 0F8h
    ret
.number:
    cmp al, 0F8h
    ret

; CLOSE n's step after the selection: a serial port drops DTR (its buffer and interrupt
; stay), any other number closes its file (CloseCurrentFile).  Changes AX, BX, CX, DX.
CloseSelected:
    call SerialSelected
    jc CloseCurrentFile
    mov al, [cs:currentFileNumber]
    call SerialRecord
    mov dx, [cs:bx + SP_BASE]
    add dx, UART_MCR
    in al, dx
    and al, ~1
    out dx, al
    ret

; COM(n) ON: AL = n.  A buffered port's receive interrupt on (OUT2 and the received-data
; interrupt), an unbuffered port's off; a number that is no port does nothing.  Changes
; AX, BX, DX.
SerialInterruptOn:
    call SerialRecord
    jc SerialInterruptSet.done
    ; fall through

; The interrupt state of the port at BX from its buffer: on with one, off without.
; Changes AX, DX.
SerialInterruptState:
    xor ax, ax
    cmp [cs:bx + SP_SEGMENT], ax
    je SerialInterruptSet
    mov ax, 0108h                   ; interrupt enable 01h, OUT2
    ; fall through

; The port at BX: AH into the interrupt enable register, modem control keeps DTR and
; RTS and takes AL as OUT2.  Changes AX, DX.
SerialInterruptSet:
    mov dx, [cs:bx + SP_BASE]
    inc dx
    xchg al, ah
    out dx, al
    add dx, UART_MCR - UART_IER
    in al, dx
    and al, 3
    or al, ah
    out dx, al
.done:
    ret

; COM(n) OFF and COM(n) STOP: AL = n.  The port's receive interrupt off (OUT2 and the
; interrupt enable register cleared); a number that is no port does nothing.  Changes
; AX, BX, DX.
SerialInterruptOff:
    call SerialRecord
    jc SerialInterruptSet.done
    xor ax, ax
    jmp short SerialInterruptSet

; COMBUFF(n), and LOF(n) of a serial port: AL = n.  AX = the bytes waiting: in the
; buffer, or 1 when the unbuffered UART holds one; 0 for a number that is no port.
; Keeps the other registers.
SerialBytesWaiting:
    push bx
    push dx
    call SerialRecord
    mov ax, 0
    jc .done
    cmp [cs:bx + SP_SEGMENT], ax
    je .polled
    mov ax, [cs:bx + SP_HEAD]
    sub ax, [cs:bx + SP_TAIL]
    jae .done
    add ax, [cs:bx + SP_LIMIT]
    jmp short .done
.polled:
    mov dx, [cs:bx + SP_BASE]
    add dx, UART_LSR
    in al, dx
    and ax, 1
.done:
    pop dx
    pop bx
    ret

; USR 5: AL = a port number (-1 to -8).  AH = its line status register, AL = its modem
; status register; AX unchanged for any other number.  Keeps the other registers.
SerialPortStatus:
    push bx
    push dx
    call SerialRecord
    jc .done
    mov dx, [cs:bx + SP_BASE]
    add dx, UART_LSR
    in al, dx
    mov ah, al
    inc dx
    in al, dx
.done:
    pop dx
    pop bx
    ret

; At the program's end: every port with a buffer, from -8 to -1, has its interrupt
; switched off and its buffer removed, so the 8259's mask bits and the vectors are as
; before.  Keeps every register.
ReleaseSerialPorts:
    push ax
    push bx
    push cx
    push dx
    push si
    push es
    mov bx, serialPorts + 7 * SP_SIZE
.next:
    cmp word [cs:bx + SP_SEGMENT], 0
    je .none
    xor ax, ax
    call SerialInterruptSet
    call RemoveSerialBuffer
.none:
    sub bx, SP_SIZE
    cmp bx, serialPorts
    jae .next
    pop es
    pop si
    pop dx
    pop cx
    pop bx
    pop ax
    ret
