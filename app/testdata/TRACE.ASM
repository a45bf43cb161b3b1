; A few instructions for the instruction trace to show, then exit code 7.
        cpu     8086
        org     100h
        mov     ax, 1234h
        mov     bx, ax
        inc     bx
        mov     ax, 4C07h
        int     21h
