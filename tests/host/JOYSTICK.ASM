; Reads the game port as a BASIC program's joystick functions do and prints one line:
;   axes AX AY BX BY buttons HH bios AX AY BX BY HH equipment N
; The axes by polling port 201h: with interrupts off, wait (at most 10000 polls) for the
; axis bit to be 0, write the port to start the timers, wait 5 short loops, then count
; the polls while the bit stays 1; the reading is 4 times the count. The buttons: the
; port's bits 4-7 (0 = pressed). Then the same through interrupt 15h 84h (DX = 1, then
; DX = 0), and the equipment word's game adapter bit (interrupt 11h, bit 12).
        cpu     8086
        org     100h

        mov     si, text_axes
        call    puts
        mov     bl, 1                   ; axis bits 0-3
.axis:
        call    read_axis
        call    put_number
        shl     bl, 1
        cmp     bl, 10h
        jb      .axis
        mov     si, text_buttons
        call    puts
        mov     dx, 201h
        in      al, dx
        and     al, 0F0h
        call    put_hex
        mov     si, text_bios
        call    puts
        mov     ah, 84h
        mov     dx, 1
        int     15h
        push    dx
        push    cx
        push    bx
        call    put_number
        pop     ax
        call    put_number
        pop     ax
        call    put_number
        pop     ax
        call    put_number
        mov     ah, 84h
        xor     dx, dx
        int     15h
        call    put_hex
        mov     si, text_equipment
        call    puts
        int     11h
        mov     al, ah
        mov     cl, 4
        shr     al, cl
        and     ax, 1
        call    put_number
        mov     si, text_end
        call    puts
        mov     ax, 4C00h
        int     21h

; The reading of the axis whose bit is in BL. Returns AX; changes CX, DX.
read_axis:
        mov     dx, 201h
        cli
        mov     cx, 10000
.idle:  in      al, dx                  ; the timers of an earlier reading may still run
        test    al, bl
        jz      .start
        loop    .idle
.start: out     dx, al
        mov     cx, 5
.settle:
        loop    .settle
        xor     cx, cx
.count: in      al, dx
        test    al, bl
        jz      .done
        inc     cx
        jnz     .count
        dec     cx                      ; a bit that never falls: the largest count
.done:  sti
        mov     ax, cx
        shl     ax, 1
        shl     ax, 1
        ret

; Prints the text at SI up to a 0. Changes AX, DX, SI.
puts:   lodsb
        or      al, al
        jz      .end
        mov     dl, al
        mov     ah, 02h
        int     21h
        jmp     puts
.end:   ret

; Prints AX in decimal and a blank. Changes AX, CX.
put_number:
        push    dx
        push    bx
        mov     bx, 10
        xor     cx, cx
.digit: xor     dx, dx
        div     bx
        push    dx
        inc     cx
        or      ax, ax
        jnz     .digit
.print: pop     dx
        add     dl, '0'
        mov     ah, 02h
        int     21h
        loop    .print
        mov     dl, ' '
        int     21h
        pop     bx
        pop     dx
        ret

; Prints AL as two hexadecimal digits. Changes AX, CX.
put_hex:
        push    dx
        mov     ah, al
        mov     cl, 4
        shr     al, cl
        call    .nibble
        mov     al, ah
        and     al, 0Fh
        call    .nibble
        pop     dx
        ret
.nibble:
        push    ax
        add     al, '0'
        cmp     al, '9'
        jbe     .out
        add     al, 'A' - '0' - 10
.out:   mov     dl, al
        mov     ah, 02h
        int     21h
        pop     ax
        ret

text_axes       db      'axes ', 0
text_buttons    db      'buttons ', 0
text_bios       db      ' bios ', 0
text_equipment  db      ' equipment ', 0
text_end        db      13, 10, 0
