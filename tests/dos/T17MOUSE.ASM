; The mouse driver as a program sees it without input: the reset's status and button
; count, the position it starts from, ranges that confine the position (a reversed pair
; too), positions set beyond them and between cells, and the counts of presses and releases that nothing
; has made.
        cpu     8086
        org     100h
%include "common.inc"

main:
        println 'T17 mouse'
        xor     ax, ax
        int     33h
        print   'reset '
        call    hex16
        call    space
        xchg    ax, bx
        call    dec16
        call    crlf
        call    show_position
        mov     ax, 7
        mov     cx, 400
        mov     dx, 100
        int     33h
        mov     ax, 8
        mov     cx, 16
        mov     dx, 56
        int     33h
        call    show_position
        mov     ax, 4
        mov     cx, 600
        mov     dx, 0
        int     33h
        call    show_position
        mov     ax, 7                   ; the whole screen again, then a position off the cells' corners
        xor     cx, cx
        mov     dx, 639
        int     33h
        mov     ax, 8
        xor     cx, cx
        mov     dx, 199
        int     33h
        mov     ax, 4
        mov     cx, 333
        mov     dx, 77
        int     33h
        call    show_position
        mov     ax, 5
        xor     bx, bx
        int     33h
        print   'presses '
        xchg    ax, bx
        call    dec16
        mov     ax, 6
        mov     bx, 1
        int     33h
        print   ' releases '
        xchg    ax, bx
        call    dec16
        call    crlf
        xor     ax, ax                  ; leave the driver as it was found
        int     33h
        jmp     finish

; Prints "at X,Y buttons B" of function 3.
show_position:
        mov     ax, 3
        int     33h
        print   'at '
        xchg    ax, cx
        call    dec16
        print   ','
        xchg    ax, dx
        call    dec16
        print   ' buttons '
        xchg    ax, bx
        call    dec16
        jmp     crlf
