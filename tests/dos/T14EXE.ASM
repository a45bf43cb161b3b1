; An .EXE program run with 4Bh: what DOS gives it (T14XPROG reports its registers,
; memory and relocations) and its exit code.
; needs: T14XPROG.COM
        cpu     8086
        org     100h
%include "common.inc"

main:
        println 'T14 EXE programs'
        mov     bx, 1000h               ; keep 64 KB, give the rest back for the child
        mov     ah, 4Ah
        int     21h
        mov     [params+4], cs
        mov     [params+8], cs
        mov     [params+12], cs
        mov     [saved_sp], sp
        mov     dx, child_name
        mov     bx, params
        mov     ax, 4B00h
        int     21h
        cli                             ; DOS keeps only CS:IP across 4Bh
        mov     bx, cs
        mov     ss, bx
        mov     sp, [cs:saved_sp]
        sti
        mov     ds, bx
        mov     es, bx
        cld
        call    crlf
        jc      .error
        mov     ah, 4Dh
        int     21h
        print   'return '
        call    hex16
        call    crlf
        jmp     finish
.error: print   'exec error '
        call    hex8
        call    crlf
        jmp     finish

child_name      db      'T14XPROG.COM', 0
empty_tail      db      0, 13
empty_fcb       times 16 db 0
params          dw      0                       ; environment: a copy of this one
                dw      empty_tail, 0           ; command tail
                dw      empty_fcb, 0            ; first FCB
                dw      empty_fcb, 0            ; second FCB
saved_sp        dw      0
