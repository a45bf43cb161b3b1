; Sets mode 13h, puts three pixels in and makes DAC colour 1 magenta through the ports,
; then exits with code 0: a graphics screen for --screenshot.
        cpu     8086
        org     100h

        mov     ax, 0013h
        int     10h
        mov     ax, 0A000h
        mov     es, ax
        mov     byte [es:0], 04h        ; (0,0): red
        mov     byte [es:321], 0Eh      ; (1,1): yellow
        mov     byte [es:2], 01h        ; (2,0): DAC colour 1
        mov     dx, 3C8h
        mov     al, 1
        out     dx, al
        inc     dx
        mov     al, 63
        out     dx, al
        xor     al, al
        out     dx, al
        mov     al, 63
        out     dx, al
        mov     ax, 4C00h
        int     21h
