; Plays the speaker as SOUND 440, 1000 does: timer channel 2 as a square wave of divisor
; 1193180 / 440, port 61h bits 0 and 1 on, a wait of 19 timer ticks on the BIOS tick
; count, port 61h as it was. Then, after 5 ticks of silence, 10 clicks a tick apart made
; by flipping port 61h bit 1 with the timer's gate closed.
        cpu     8086
        org     100h

        mov     ax, 40h
        mov     es, ax
        mov     cx, 1                   ; start on a tick's edge
        call    wait_ticks
        mov     al, 0BEh                ; channel 2, low then high byte, square wave
        out     43h, al
        mov     ax, 2711
        out     42h, al
        mov     al, ah
        out     42h, al
        in      al, 61h
        mov     bl, al
        or      al, 03h
        out     61h, al
        mov     cx, 19
        call    wait_ticks
        mov     al, bl
        out     61h, al
        mov     cx, 5
        call    wait_ticks
        mov     si, 10
.click:
        in      al, 61h
        and     al, 0FCh
        xor     bl, 02h                 ; bit 1 alone, the gate closed
        or      al, bl
        and     al, 0FEh
        out     61h, al
        mov     cx, 1
        call    wait_ticks
        dec     si
        jnz     .click
        mov     al, bl
        and     al, 0FCh
        out     61h, al
        mov     cx, 5
        call    wait_ticks
        mov     ax, 4C00h
        int     21h

; Waits until the tick count at 0040:006Ch has moved on by CX ticks.  ES = 40h.
; Changes AX, DX.
wait_ticks:
        sti
        mov     dx, [es:6Ch]
        add     dx, cx
.wait:
        mov     ax, [es:6Ch]
        cmp     ax, dx
        jne     .wait
        ret
