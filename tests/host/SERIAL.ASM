; Talks to a host peer on COM1: first through interrupt 14h, then through the UART's
; ports with its receive interrupt on IRQ 4, and last waits for the peer to hang up.
;   sends "READY" CR LF; takes a line ended by CR and answers "ECHO:" line CR LF
;   (interrupt 14h); takes another line by interrupt and answers "IRQ:" line CR LF;
;   then waits until the carrier drops, and sends 200 lines more to nobody.
; Exit code 0 when all went so; otherwise the step that failed (10 and up). Every wait
; gives up after about ten seconds.
        cpu     8086
        org     100h

COM1            equ     3F8h
LIMIT_TICKS     equ     182             ; about ten seconds

start:
        ; ---- the BIOS lists COM1 and counts it in the equipment word
        mov     ax, 40h
        mov     es, ax
        mov     al, 10
        cmp     word [es:0], COM1
        jne     fail
        int     11h
        test    ax, 0E00h
        jz      fail
        ; ---- 9600 baud, no parity, one stop bit, 8 data bits
        mov     ax, 00E3h
        xor     dx, dx
        int     14h
        ; ---- wait for the peer's carrier
        call    start_limit
.carrier:
        mov     ah, 3
        xor     dx, dx
        int     14h
        test    al, 80h
        jnz     .ready
        mov     al, 11
        call    check_limit
        jmp     .carrier
.ready:
        mov     si, ready_text
        call    send_bios
        ; ---- a line through interrupt 14h
        call    start_limit
        mov     di, line
.receive:
        mov     ah, 2
        xor     dx, dx
        int     14h
        test    ah, 80h
        jz      .got
        mov     al, 13
        call    check_limit
        jmp     .receive
.got:
        cmp     al, 13
        je      .line_done
        mov     [di], al
        inc     di
        jmp     .receive
.line_done:
        mov     byte [di], 0
        mov     si, echo_text
        call    send_bios
        mov     si, line
        call    send_bios
        mov     si, crlf
        call    send_bios

        ; ---- a line through the receive interrupt
        mov     ax, 350Ch
        int     21h
        mov     [old_vector], bx
        mov     [old_vector + 2], es
        mov     ax, 250Ch
        mov     dx, receive_interrupt
        int     21h
        mov     dx, COM1 + 5
        in      al, dx                  ; clear stale status and data
        mov     dx, COM1
        in      al, dx
        mov     dx, COM1 + 4
        mov     al, 0Bh                 ; DTR, RTS, OUT2
        out     dx, al
        mov     dx, COM1 + 1
        mov     al, 01h                 ; received data
        out     dx, al
        cli
        in      al, 21h
        mov     [old_mask], al
        and     al, 0EFh
        out     21h, al
        sti
        call    start_limit
.wait_line:
        hlt
        mov     bx, [head]
        or      bx, bx
        jz      .no_byte
        cmp     byte [irq_line + bx - 1], 13
        je      .irq_done
.no_byte:
        mov     al, 15
        call    check_limit
        jmp     .wait_line
.irq_done:
        mov     byte [irq_line + bx - 1], 0
        mov     si, irq_text
        call    send_ports
        mov     si, irq_line
        call    send_ports
        mov     si, crlf
        call    send_ports
        ; ---- interrupt off, the controller and vector as they were
        mov     dx, COM1 + 1
        mov     al, 0
        out     dx, al
        mov     dx, COM1 + 4
        mov     al, 03h
        out     dx, al
        cli
        mov     al, [old_mask]
        out     21h, al
        sti
        push    ds
        lds     dx, [old_vector]
        mov     ax, 250Ch
        int     21h
        pop     ds

        ; ---- the peer hangs up: the carrier drops
        call    start_limit
.hang_up:
        mov     ah, 3
        xor     dx, dx
        int     14h
        test    al, 80h
        jz      .done
        mov     al, 16
        call    check_limit
        jmp     .hang_up
.done:
        ; ---- sending to a line nobody is on goes nowhere, without holding anything up
        mov     cx, 200
.into_the_void:
        mov     si, ready_text
        call    send_ports
        loop    .into_the_void
        mov     ax, 4C00h
        int     21h

; Ends the program with exit code AL.
fail:
        mov     ah, 4Ch
        int     21h

; Starts a time limit of LIMIT_TICKS from now.  Changes AX, ES.
start_limit:
        mov     ax, 40h
        mov     es, ax
        mov     ax, [es:6Ch]
        add     ax, LIMIT_TICKS
        mov     [limit], ax
        ret

; Ends the program with exit code AL once the time limit has passed.  Changes ES, BX.
check_limit:
        mov     bx, 40h
        mov     es, bx
        mov     bx, [es:6Ch]
        sub     bx, [limit]
        js      .in_time
        jmp     fail
.in_time:
        ret

; Sends the text at SI (ended by 0) through interrupt 14h.  Changes AX, DX, SI.
send_bios:
        lodsb
        or      al, al
        jz      .done
        mov     ah, 1
        xor     dx, dx
        int     14h
        test    ah, 80h
        jz      send_bios
        mov     al, 12
        jmp     fail
.done:
        ret

; Sends the text at SI (ended by 0) through the UART's ports.  Changes AX, DX, SI.
send_ports:
        lodsb
        or      al, al
        jz      .done
        mov     ah, al
        mov     dx, COM1 + 5
.wait:
        in      al, dx
        test    al, 20h
        jz      .wait
        mov     dx, COM1
        mov     al, ah
        out     dx, al
        jmp     send_ports
.done:
        ret

; IRQ 4: takes every byte the UART holds into irq_line.
receive_interrupt:
        push    ax
        push    bx
        push    dx
        push    ds
        push    cs
        pop     ds
.next:
        mov     dx, COM1 + 2
        in      al, dx
        test    al, 1
        jnz     .end
        mov     dx, COM1
        in      al, dx
        mov     bx, [head]
        cmp     bx, 80
        jae     .next
        mov     [irq_line + bx], al
        inc     word [head]
        jmp     .next
.end:
        mov     al, 20h
        out     20h, al
        pop     ds
        pop     dx
        pop     bx
        pop     ax
        iret

ready_text      db      'READY', 13, 10, 0
echo_text       db      'ECHO:', 0
irq_text        db      'IRQ:', 0
crlf            db      13, 10, 0
limit           dw      0
head            dw      0
old_vector      dd      0
old_mask        db      0
line            times 81 db 0
irq_line        times 81 db 0
