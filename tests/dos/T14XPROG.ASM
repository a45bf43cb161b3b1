; An .EXE program with its MZ header written by hand (named .COM: DOS goes by the
; header). It reports what DOS gave it: DS and ES at the PSP, CS 10h paragraphs above,
; SS:SP and the memory top from the header, a relocated data segment; then ends with 2Ah.
%define CHILD_PROGRAM
        cpu     8086
        org     0

MIN_EXTRA       equ     20h
MAX_EXTRA       equ     40h
STACK_PARA      equ     (stack - module) / 16

header:
        db      'MZ'
        dw      (image_end - header) % 512      ; bytes in the last page
        dw      (image_end - header + 511) / 512
        dw      2                               ; relocations
        dw      (module - header) / 16          ; header paragraphs
        dw      MIN_EXTRA
        dw      MAX_EXTRA
        dw      STACK_PARA                      ; SS
        dw      100h                            ; SP
        dw      0                               ; checksum
        dw      start - module                  ; IP
        dw      0                               ; CS
        dw      relocations - header
        dw      0                               ; overlay
relocations:
        dw      data_fix - module + 1, 0        ; the word of "mov ax, data segment"
        dw      far_fix - module + 2, 0         ; the segment of a far pointer
        times   48 - ($ - header) db 0

module:
start:
        mov     ah, 62h
        int     21h                             ; BX = PSP
        mov     ax, ds
        cmp     ax, bx
        call    yes_no
        mov     ax, es
        cmp     ax, bx
        call    yes_no
        mov     ax, cs
        sub     ax, bx
        call    hex16                           ; 0010
        mov     ax, ss
        mov     dx, cs
        sub     ax, dx
        call    hex16                           ; the stack's paragraph
        mov     ax, sp
        call    hex16                           ; 0100
        mov     ax, [2]
        sub     ax, bx
        call    hex16                           ; PSP + module + maximum
data_fix:
        mov     ax, (data - module) / 16
        mov     ds, ax
        mov     dx, message - data
        mov     ah, 09h
        int     21h
        mov     ax, [far_pointer - data + 2]
        mov     dx, ds
        cmp     ax, dx
        call    yes_no
        mov     ax, 4C2Ah
        int     21h

; Prints Y when ZF is set, else N, and a blank.
yes_no:
        mov     dl, 'Y'
        je      .put
        mov     dl, 'N'
.put:
        mov     ah, 02h
        int     21h
        mov     dl, ' '
        int     21h
        ret

; Prints AX as four hex digits and a blank.
hex16:
        mov     cx, 4
.digit:
        push    cx
        mov     cl, 4
        rol     ax, cl
        push    ax
        and     al, 0Fh
        add     al, '0'
        cmp     al, '9'
        jbe     .put
        add     al, 7
.put:
        mov     dl, al
        mov     ah, 02h
        int     21h
        pop     ax
        pop     cx
        loop    .digit
        mov     dl, ' '
        mov     ah, 02h
        int     21h
        ret

        align   16
data:
message         db      'data relocated ', '$'
far_fix:
far_pointer     dw      0, (data - module) / 16
        align   16
stack:
        ; The image fills its page: DOSBox counts whole pages where DOS takes the bytes
        ; of the last one, and the memory top should not differ by that.
        times   512 - ($ - header) db 0
image_end:
