; For the window's test under Xvfb: mode 13h with every pixel's colour (x + 3y) mod 256
; through the default DAC, and a white frame, until a key is pressed.
        cpu     8086
        org     100h

        mov     ax, 0013h
        int     10h
        mov     ax, 0A000h
        mov     es, ax
        xor     di, di
        xor     dx, dx                  ; y
.row:   xor     cx, cx                  ; x
        mov     al, dl                  ; the colour at x = 0: 3y
        mov     bl, 3
        mul     bl
.pixel: stosb
        inc     al
        inc     cx
        cmp     cx, 320
        jb      .pixel
        inc     dx
        cmp     dx, 200
        jb      .row
        mov     al, 0Fh                 ; the frame: rows 0 and 199, columns 0 and 319
        xor     di, di
        mov     cx, 320
        rep stosb
        mov     di, 199 * 320
        mov     cx, 320
        rep stosb
        xor     di, di
        mov     cx, 200
.side:  mov     [es:di], al
        mov     [es:di + 319], al
        add     di, 320
        loop    .side
        mov     ah, 00h
        int     16h
        mov     ax, 4C00h
        int     21h
