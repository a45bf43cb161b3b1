; SOUND, BEEP and DELAY: the speaker through timer channel 2 and port 61h, the bell
; through the console, and waits counted in BIOS timer ticks.  Each blocks until it
; has finished.

TIMER_INPUT_HZ equ 1193180

; SOUND: BX = frequency in hertz, AX = duration in milliseconds.  Plays a square wave
; of that frequency for the DELAY of the duration, then gives port 61h back the value it
; had.  A duration of 0 does nothing; a frequency of 20 or less (negative ones too, so
; 0 and anything above 32767) plays the divisor 1, far above hearing: a rest.  Every
; other frequency gives a divisor below 65536, so the division cannot overflow.
; Changes AX, BX, CX, DX.
Sound:
    test ax, ax
    jz .done
    xchg cx, ax                     ; CX = duration
    mov ax, 1
    cmp bx, 20
    jle .program
    mov dx, TIMER_INPUT_HZ >> 16
    mov ax, TIMER_INPUT_HZ & 0FFFFh
    div bx
.program:
    xchg bx, ax                     ; BX = divisor
    mov al, 0BEh                    ; channel 2, low byte then high byte, square wave
    out 43h, al
    mov al, bl
    out 42h, al
    mov al, bh
    out 42h, al
    in al, 61h
    push ax
    or al, 3                        ; the timer's gate and the speaker on
    out 61h, al
    xchg ax, cx
    call Delay
    pop ax
    out 61h, al
.done:
    ret

; BEEP: the bell character through the console-output slot.  Changes AL.
Beep:
    mov al, 7
    jmp ConsoleOutputSlot

; DELAY: AX = milliseconds, unsigned.  Waits AX / 55 + 1 ticks of the BIOS tick count
; (0040:006Ch) with interrupts enabled; 0 returns at once.  Each change of the count is
; one tick, so the reset at midnight is one tick too and a wait across it is as long as
; any other.  Changes AX, CX, DX.
Delay:
    test ax, ax
    jz .done
    xor dx, dx
    mov cx, 55
    div cx
    inc ax
    xchg cx, ax                     ; CX = ticks
    push ds
    xor ax, ax
    mov ds, ax
    sti
.tick:
    mov ax, [046Ch]
.same:
    cmp ax, [046Ch]
    je .same
    loop .tick
    pop ds
.done:
    ret
