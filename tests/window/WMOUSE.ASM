; For the window's test under Xvfb: resets the mouse driver, turns the top row blue when
; it is ready, waits for the first press of the left button (function 5 counts presses,
; so a click between two polls is not missed) and prints where it was pressed, then the
; right button's state at that moment, in hex: "press XXXX YYYY".
        cpu     8086
        org     100h

        xor     ax, ax
        int     33h
        mov     ax, 0B800h              ; the top row blue: ready
        mov     es, ax
        xor     di, di
        mov     ax, 1F20h
        mov     cx, 80
        rep stosw
.wait:  mov     ax, 5
        xor     bx, bx                  ; the left button
        int     33h
        test    bx, bx
        jz      .wait
        push    dx
        push    cx
        mov     dx, press_text
        mov     ah, 09h
        int     21h
        pop     ax
        call    hex16
        pop     ax
        call    hex16
        mov     ax, 4C00h
        int     21h

; Prints AX as four hex digits and a space.
hex16:  mov     cx, 4
.next:  push    cx
        mov     cl, 4
        rol     ax, cl
        push    ax
        and     al, 0Fh
        add     al, '0'
        cmp     al, '9'
        jbe     .print
        add     al, 'A' - '9' - 1
.print: mov     dl, al
        mov     ah, 02h
        int     21h
        pop     ax
        pop     cx
        loop    .next
        mov     dl, ' '
        mov     ah, 02h
        int     21h
        ret

press_text  db  'press $'
