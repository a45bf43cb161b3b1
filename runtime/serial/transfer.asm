; The byte transfers of a serial port and its receive interrupt.  A read waits for a
; byte: meanwhile a key typed at the keyboard is taken as the byte received (a Ctrl-C
; goes to DOS, which raises Break).  Received bytes lost to a full buffer or damaged on
; the line (overrun, parity, framing, break) run the ON COM ERROR handler at the next
; read.  Nothing happens while a file error is pending.

; The receive interrupt entries, one per port in record order, each loading its record
; into BX (pushed) for SerialReceive.  Keeps every register.
serialEntries:
%assign port 0
%rep 8
    push bx
    mov bx, serialPorts + port * SP_SIZE
    jmp short SerialReceive
%assign port port + 1
%endrep
SERIAL_ENTRY_SIZE equ (SerialReceive - serialEntries) / 8

; The receive interrupt, from a port's entry with BX = its record pushed and loaded: one
; byte from the UART into the buffer; when the buffer is full the byte is lost (and ON
; COM ERROR follows).  Keeps every register.
SerialReceive:
    sti
    push ax
    push dx
    push si
    push ds
    mov dx, [cs:bx + SP_BASE]
    in al, dx
    mov ds, [cs:bx + SP_SEGMENT]
    mov si, [cs:bx + SP_HEAD]
    mov [si], al
    inc si
    cmp si, [cs:bx + SP_LIMIT]
    jb .stored
    xor si, si
.stored:
    cmp si, [cs:bx + SP_TAIL]
    je .full
    mov [cs:bx + SP_HEAD], si
    jmp short .stop
.full:
    mov byte [cs:serialLineError], 1
.stop:
    mov al, 20h                     ; end of interrupt
    out 20h, al
    pop ds
    pop si
    pop dx
    pop ax
    pop bx
    iret

; FileReadByte of a serial port: AL = the next byte received, waiting for it (NULs are
; passed over during text input: INPUT #, LINE INPUT #); CF set while an error is
; pending.  Changes AH.
SerialReadByte:
    call FileErrorPending
    jc .done
    push bx
    push dx
    push si
.wait:
    call SerialErrorCheck
    call SerialTakeByte
    jnc .taken
    mov ah, 1
    int 16h
    jz .wait
    cmp al, 3
    je .break
    mov ah, 0
    int 16h
.taken:
    test al, al
    jnz .kept
    test byte [cs:textInputFlag], 0FFh
    jnz .wait                       ; text input passes over a port's NULs
.kept:
    mov [cs:serialLast], al
    pop si
    pop dx
    pop bx
    clc
.done:
    ret
.break:
    mov ah, 0Bh                     ; DOS sees the Ctrl-C
    int 21h
    jmp short .wait

; AL = a byte received on the current port, CF set when none is there: the byte given
; back by SerialUnread, else the buffer's oldest or, unbuffered, the UART's.  Changes
; BX, DX, SI.
SerialTakeByte:
    mov al, [cs:currentFileNumber]
    cmp al, [cs:serialAgain]
    jne .take
    mov byte [cs:serialAgain], 0
    mov al, [cs:serialLast]
    ret                             ; CF clear
.take:
    call SerialRecord
    mov dx, [cs:bx + SP_BASE]
    cmp word [cs:bx + SP_SEGMENT], 0
    je .polled
    mov si, [cs:bx + SP_TAIL]
    cmp si, [cs:bx + SP_HEAD]
    je .none
    push ds
    mov ds, [cs:bx + SP_SEGMENT]
    lodsb
    pop ds
    cmp si, [cs:bx + SP_LIMIT]
    jb .kept
    xor si, si
.kept:
    mov [cs:bx + SP_TAIL], si
    clc
    ret
.polled:
    add dx, UART_LSR
    in al, dx
    test al, 1Eh                    ; overrun, parity, framing, break
    jz .clean
    mov byte [cs:serialLineError], 1
.clean:
    shr al, 1                       ; data ready
    jnc .none
    sub dx, UART_LSR                ; (no borrow: CF clear)
    in al, dx
    ret
.none:
    stc
    ret

; The byte the current port's last read gave is given again by the next read (a text
; read's look ahead).  Keeps every register.
SerialUnread:
    push ax
    mov al, [cs:currentFileNumber]
    mov [cs:serialAgain], al
    pop ax
    ret

; EOF of a serial port: AX = -1 when no byte is waiting, else 0.  Keeps the other
; registers.
SerialEndOfFile:
    mov al, [cs:currentFileNumber]
    cmp al, [cs:serialAgain]
    je .waiting
    call SerialBytesWaiting
    cmp ax, 1
    sbb ax, ax
    ret
.waiting:
    xor ax, ax
    ret

; When a received byte was lost or damaged and ON COM ERROR set a handler: the handler
; runs (as GOSUB), once per such event.  Keeps every register.
SerialErrorCheck:
    cmp byte [cs:serialLineError], 0
    je .done
    mov byte [cs:serialLineError], 0
    cmp word [cs:comErrorHandler], 0
    je .done
    push ax
    push bx
    push cx
    push dx
    push si
    push di
    push bp
    push es
    call [cs:comErrorHandler]
    pop es
    pop bp
    pop di
    pop si
    pop dx
    pop cx
    pop bx
    pop ax
.done:
    ret

; FileWriteByte of a serial port: AL to the UART once its transmitter is empty; DOS
; looks at the keyboard (function 0Bh) between rounds of 65535 polls, so Ctrl-C can end
; the wait.  Keeps every register but flags.
SerialWriteByte:
    call FileErrorPending
    jc .done
    push ax
    push bx
    push cx
    push dx
    push ax
    mov al, [cs:currentFileNumber]
    call SerialRecord
    mov dx, [cs:bx + SP_BASE]
    add dx, UART_LSR
.round:
    mov cx, 0FFFFh
.poll:
    in al, dx
    test al, 20h                    ; transmit holding register empty
    jnz .ready
    loop .poll
    mov ah, 0Bh
    int 21h
    jmp short .round
.ready:
    sub dx, UART_LSR
    pop ax
    out dx, al
    pop dx
    pop cx
    pop bx
    pop ax
.done:
    ret
