; The palettes the video BIOS loads: the attribute registers (interrupt 10h 1009h) and
; DAC colours 0-63 (1017h) after a mode set, for mode 04h after choosing palette 0 and
; a bright blue background (0Bh), for the 200-line mode 0Dh and the 350-line mode 10h.
        cpu     8086
        org     100h
%include "common.inc"

main:
        push    ds
        pop     es
        mov     di, buffer
        mov     si, modes
.mode:
        lodsb
        cmp     al, 0FFh
        je      .show
        mov     ah, 0
        int     10h
        cmp     byte [si - 1], 04h
        jne     .read
        mov     ax, 0B00h
        mov     bx, 0100h               ; palette 0
        int     10h
        mov     ax, 0B00h
        mov     bx, 0011h               ; blue background, bright colours
        int     10h
.read:
        mov     ax, 1009h
        mov     dx, di
        int     10h
        add     di, 17
        mov     ax, 1017h
        xor     bx, bx
        mov     cx, 64
        mov     dx, di
        int     10h
        add     di, 192
        jmp     .mode
.show:
        mov     ax, 0003h
        int     10h
        println 'T16 palettes of modes 04h, 0Dh, 10h: attributes, DAC 0-63'
        mov     si, buffer
        mov     bx, 3
.print_mode:
        mov     cx, 17
.attribute:
        lodsb
        call    hex8
        call    space
        loop    .attribute
        call    crlf
        mov     cx, 64
.colour:
        lodsb
        call    hex8
        lodsb
        call    hex8
        lodsb
        call    hex8
        call    space
        loop    .colour
        call    crlf
        dec     bx
        jnz     .print_mode
        jmp     finish

modes   db      04h, 0Dh, 10h, 0FFh
buffer:
