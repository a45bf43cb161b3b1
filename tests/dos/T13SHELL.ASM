; The command interpreter COMSPEC names, run with /C as SHELL runs it: built-in commands
; write to the screen and to files, a program's exit code is not the interpreter's
; own (it ends with 0), and the program goes on after each.
; needs: T13CODE.COM
        cpu     8086
        org     100h
%include "common.inc"

main:
        println 'T13 command interpreter'
        mov     bx, 1000h               ; keep 64 KB, give the rest back for the interpreter
        mov     ah, 4Ah
        int     21h
        ; COMSPEC's value from the environment.
        push    ds
        mov     ds, [2Ch]
        xor     si, si
.entry:
        cmp     byte [si], 0
        je      .none
        mov     di, comspec_name
        mov     cx, 8
        push    si
        repe    cmpsb
        pop     bx
        je      .found
        mov     si, bx
.skip:
        lodsb
        or      al, al
        jnz     .skip
        jmp     .entry
.none:
        pop     ds
        println 'no COMSPEC'
        jmp     finish
.found:
        mov     di, comspec
.copy:
        lodsb
        mov     [es:di], al
        inc     di
        or      al, al
        jnz     .copy
        pop     ds
        print   'COMSPEC='
        mov     si, comspec
        call    puts
        call    crlf

        mov     si, tail_echo
        call    shell
        mov     si, tail_write
        call    shell
        mov     si, tail_type
        call    shell
        mov     si, tail_if
        call    shell
        mov     si, tail_del
        call    shell
        mov     si, tail_if_not
        call    shell
        mov     si, tail_code
        call    shell
        println 'back in the program'
        jmp     finish

; Runs COMSPEC with the command tail at SI and prints whether 4Bh succeeded.
shell:
        mov     [params+2], si
        mov     [params+4], cs
        mov     [params+8], cs
        mov     [params+12], cs
        mov     [saved_sp], sp
        mov     dx, comspec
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
        jc      .error
        mov     ah, 4Dh
        int     21h
        print   '-ok '
        call    hex16
        call    crlf
        ret
.error: print   '-e'
        call    hex8
        call    crlf
        ret

comspec_name    db      'COMSPEC='
tail_echo       db      19, ' /C ECHO from shell', 13
tail_write      db      22, ' /C ECHO written>T.TXT', 13
tail_type       db      14, ' /C TYPE T.TXT', 13
tail_if         db      29, ' /C IF EXIST T.TXT ECHO there', 13
tail_del        db      13, ' /C DEL T.TXT', 13
tail_if_not     db      32, ' /C IF NOT EXIST T.TXT ECHO gone', 13
tail_code       db      11, ' /C T13CODE', 13
empty_fcb       times 16 db 0
params          dw      0                       ; environment: a copy of this one
                dw      0, 0                    ; command tail
                dw      empty_fcb, 0            ; first FCB
                dw      empty_fcb, 0            ; second FCB
saved_sp        dw      0
comspec         times 128 db 0
