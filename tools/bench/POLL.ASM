; Waits the way programs do, for tools/bench-idle. The command tail's first letter says how:
;   K  polls interrupt 16h function 01h until a key comes, then takes it
;   I  polls DOS function 06h (DL = FFh, as INKEY$ does) until a character comes
;   S  polls DOS function 0Bh until a character waits, then reads it with 07h
;   T  waits 55 timer ticks (3 s) on the BIOS tick count
; and ends with exit code 0 (1 for an unknown letter).
        cpu     8086
        org     100h

        mov     al, [82h]               ; the tail's first letter after its space
        and     al, 0DFh
        cmp     al, 'K'
        je      bios_poll
        cmp     al, 'I'
        je      direct_poll
        cmp     al, 'S'
        je      status_poll
        cmp     al, 'T'
        je      tick_wait
        mov     ax, 4C01h
        int     21h

bios_poll:
        mov     ah, 01h
        int     16h
        jz      bios_poll
        mov     ah, 00h
        int     16h
        jmp     done

direct_poll:
        mov     ah, 06h
        mov     dl, 0FFh
        int     21h
        jz      direct_poll
        jmp     done

status_poll:
        mov     ah, 0Bh
        int     21h
        or      al, al
        jz      status_poll
        mov     ah, 07h
        int     21h
        jmp     done

tick_wait:
        sti
        mov     ax, 40h
        mov     es, ax
        mov     dx, [es:6Ch]
        add     dx, 55
.wait:
        cmp     [es:6Ch], dx
        jne     .wait

done:
        mov     ax, 4C00h
        int     21h
