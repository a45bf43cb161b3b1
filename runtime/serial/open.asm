; OPEN "C", n [, baud [, parity [, stop [, data [, base [, irq [, buffer]]]]]]]: after
; SelectFile, each given field's routine takes its value in AX, and SerialOpen applies
; them.  The fields wait here until then; SerialOpen sets them back for the next OPEN.

serialOptions:
serialDivisor:    dw 0              ; 0 leaves the rate alone
serialLineBits:   db 0              ; line control bits given, within serialLineMask
serialLineMask:   db 0
serialBaseOption: dw 0              ; 0 keeps the base, FFFFh the default
serialIrqOption:  db 0              ; 0 keeps the IRQ, FFh the default
serialBufferOption: dw 0FFFFh       ; 0 removes a buffer, FFFFh keeps the state
SERIAL_OPTIONS_SIZE equ $ - serialOptions
parityBits:       db 0, 08h, 18h, 18h       ; none, odd, even, even

; The baud field: AX = b.  Divisor 57600 / ((b + 1) / 2), 1 (the highest rate) for 0
; and FFFFh.  Changes AX, CX, DX.
SerialBaud:
    inc ax
    shr ax, 1
    xchg cx, ax
    mov ax, 1
    jcxz .divisor
    mov ax, 57600
    xor dx, dx
    div cx
.divisor:
    mov [cs:serialDivisor], ax
    ret

; The parity field: AX = p.  p AND 3: 0 none, 1 odd, 2 and 3 even.  Changes AX.
SerialParity:
    push bx
    mov bx, parityBits
    and al, 3
    cs xlatb
    pop bx
    mov ah, 18h
    jmp short LineField

; The stop-bit field: AX = s.  Two stop bits when s is odd, one when even.  Changes AX.
SerialStopBits:
    and al, 1
    shl al, 1
    shl al, 1
    mov ah, 04h
    jmp short LineField

; The data-bit field: AX = d.  8 data bits when d is odd, 7 when even.  Changes AX.
SerialDataBits:
    and al, 1
    or al, 2
    mov ah, 03h
    ; fall through

; AL = line control bits within the mask AH: they replace those bits.  Changes AH.
LineField:
    or [cs:serialLineMask], ah
    not ah
    and [cs:serialLineBits], ah
    or [cs:serialLineBits], al
    ret

; The base-address field: AX = 0 (keep), FFFFh (the default) or the base.  Keeps every
; register.
SerialBase:
    mov [cs:serialBaseOption], ax
    ret

; The IRQ field: AL = 0 (keep), FFh (the default) or the IRQ (AND 7).  Keeps every
; register.
SerialIrq:
    mov [cs:serialIrqOption], al
    ret

; The buffer field: AX = 0 (remove a buffer), FFFFh (keep the state) or the size of the
; buffer to install.  Keeps every register.
SerialBuffer:
    mov [cs:serialBufferOption], ax
    ret

; SerialOpen, the end of OPEN "C": the fields applied to the current file number's port,
; unless an error is pending; a number that is no port is code 6 (Bad File Number).  The
; base and IRQ change only while no buffer is installed; a divisor sets the rate (and
; switches a 16550's FIFOs on), the line control takes the given bits, DTR and RTS go
; on, a buffer is installed or removed and the receive interrupt follows the buffer.
; Changes AX, BX, CX, DX, SI.
SerialOpen:
    call .apply
    push es
    push di
    push cs
    pop es
    mov di, serialOptions
    xor ax, ax
    mov cx, SERIAL_OPTIONS_SIZE - 2
    rep stosb
    dec ax
    stosw
    pop di
    pop es
    ret
.apply:
    call FileErrorPending
    jc .done
    mov al, [cs:currentFileNumber]
    call SerialRecord
    jnc .port
    mov al, 6
    jmp RecordFileError
.port:
    cmp word [cs:bx + SP_SEGMENT], 0
    jne .placed
    mov ax, [cs:serialBaseOption]
    inc ax
    jnz .base
    mov ax, [cs:bx + SP_DEFAULT_BASE]
    inc ax
.base:
    dec ax
    jz .irq
    mov [cs:bx + SP_BASE], ax
.irq:
    mov al, [cs:serialIrqOption]
    cmp al, 0FFh
    jne .irqGiven
    mov al, [cs:bx + SP_DEFAULT_IRQ]
.irqGiven:
    test al, al
    jz .placed
    and al, 7
    mov [cs:bx + SP_IRQ], al
.placed:
    mov dx, [cs:bx + SP_BASE]
    add dx, UART_LCR
    mov cx, [cs:serialDivisor]
    jcxz .line
    in al, dx
    or al, 80h                      ; the divisor latch
    out dx, al
    sub dx, UART_LCR
    xchg ax, cx
    out dx, al
    inc dx
    mov al, ah
    out dx, al
    inc dx
    mov al, 0C1h                    ; FIFO control: on, receive trigger at 14 bytes
    out dx, al
    inc dx
.line:
    in al, dx
    mov ah, [cs:serialLineMask]
    not ah
    and al, ah
    or al, [cs:serialLineBits]
    and al, 7Fh
    out dx, al
    inc dx
    in al, dx
    or al, 3                        ; DTR and RTS
    out dx, al
    mov ax, [cs:serialBufferOption]
    test ax, ax
    jnz .install
    call RemoveSerialBuffer
    jmp short .state
.install:
    inc ax
    jz .state
    cmp word [cs:bx + SP_SEGMENT], 0
    jne .state
    dec ax
    call InstallSerialBuffer
.state:
    jmp SerialInterruptState
.done:
    ret

; A receive buffer of AX bytes for the port at BX: AX / 16 + 1 paragraphs from DOS, one
; fewer after each refusal for lack of memory, down to 16; without them the port stays
; unbuffered.  Then the IRQ's bit of the 8259's mask is cleared and its vector points at
; the port's interrupt entry, with interrupts off.  Changes AX, CX, DX, SI.
InstallSerialBuffer:
    mov cl, 4
    shr ax, cl
    inc ax
    push bx
    xchg bx, ax
.try:
    mov ah, 48h
    int 21h
    jnc .allocated
    cmp ax, 8                       ; too little memory
    jne .failed
    dec bx
    cmp bx, 16
    jae .try
.failed:
    pop bx
    ret
.allocated:
    shl bx, cl
    dec bx
    mov dx, bx
    pop bx
    mov [cs:bx + SP_SEGMENT], ax
    mov [cs:bx + SP_LIMIT], dx
    xor ax, ax
    mov [cs:bx + SP_HEAD], ax
    mov [cs:bx + SP_TAIL], ax
    mov al, [cs:currentFileNumber]
    mov [cs:bx + SP_NUMBER], al
    not al                          ; the record's index
    mov ah, SERIAL_ENTRY_SIZE
    mul ah
    add ax, serialEntries
    mov [cs:bx + SP_VECTOR], ax
    mov [cs:bx + SP_VECTOR + 2], cs
    cli
    in al, 21h
    mov [cs:bx + SP_MASK], al
    call IrqBit
    not ah
    and al, ah
    out 21h, al
    call SwapVector
    sti
    ret

; The buffer of the port at BX, if any, removed: the IRQ's bit of the 8259's mask as it
; was before installation, the vector put back (interrupts off meanwhile) and the memory
; given back to DOS.  Changes AX, CX, SI.
RemoveSerialBuffer:
    cmp word [cs:bx + SP_SEGMENT], 0
    je .done
    cli
    mov byte [cs:bx + SP_NUMBER], 0
    call IrqBit
    in al, 21h
    mov cl, ah
    not cl
    and al, cl
    and ah, [cs:bx + SP_MASK]
    or al, ah
    out 21h, al
    call SwapVector
    xor ax, ax
    xchg ax, [cs:bx + SP_SEGMENT]
    sti
    push es
    mov es, ax
    mov ah, 49h
    int 21h
    pop es
.done:
    ret

; AH = the 8259 mask bit of the IRQ of the port at BX.  Changes CL.
IrqBit:
    mov cl, [cs:bx + SP_IRQ]
    mov ah, 1
    shl ah, cl
    ret

; The vector of interrupt 8 + IRQ of the port at BX exchanged with the record's saved
; one.  Changes AX, CX, SI.
SwapVector:
    push ds
    xor si, si
    mov ds, si
    mov cl, [cs:bx + SP_IRQ]
    mov ch, 0
    shl cx, 1
    shl cx, 1
    mov si, cx
    mov ax, [cs:bx + SP_VECTOR]
    xchg ax, [si + 20h]
    mov [cs:bx + SP_VECTOR], ax
    mov ax, [cs:bx + SP_VECTOR + 2]
    xchg ax, [si + 22h]
    mov [cs:bx + SP_VECTOR + 2], ax
    pop ds
    ret
