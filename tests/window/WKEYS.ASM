; For the window's test under Xvfb: records every byte the keyboard sends (port 60h, read
; in its own interrupt 09h handler before the BIOS's) and every key word the BIOS then
; gives (interrupt 16h function 10h), until Esc comes up; then prints both lists in hex.
; Ctrl-Break is ignored (interrupt 23h returns), so that it can be recorded too. A blue
; top row says when the handler is in place.
        cpu     8086
        org     100h

        mov     ax, 3509h
        int     21h
        mov     [old09], bx
        mov     [old09 + 2], es
        mov     dx, keyboard
        mov     ax, 2509h
        int     21h
        mov     dx, ignore
        mov     ax, 2523h
        int     21h
        mov     ax, 0B800h              ; the top row blue: ready
        mov     es, ax
        xor     di, di
        mov     ax, 1F20h
        mov     cx, 80
        rep stosw

.wait:  mov     ah, 11h
        int     16h
        jz      .idle
        mov     ah, 10h
        int     16h
        mov     bx, [words]
        cmp     bx, 2 * 64
        jae     .wait
        mov     [word_list + bx], ax
        add     word [words], 2
        jmp     .wait
.idle:  cmp     byte [done], 0
        jne     .report
        sti
        hlt
        jmp     .wait

.report:
        push    ds
        lds     dx, [old09]
        mov     ax, 2509h
        int     21h
        pop     ds
        mov     dx, codes_text
        mov     ah, 09h
        int     21h
        xor     si, si
.code:  cmp     si, [count]
        jae     .codes_done
        mov     al, [code_list + si]
        call    hex8
        inc     si
        jmp     .code
.codes_done:
        mov     dx, words_text
        mov     ah, 09h
        int     21h
        xor     si, si
.word:  cmp     si, [words]
        jae     .words_done
        mov     ax, [word_list + si]
        push    ax
        mov     al, ah
        call    hex_digits
        pop     ax
        call    hex8
        add     si, 2
        jmp     .word
.words_done:
        mov     ax, 4C00h
        int     21h

; Prints AL as two hex digits and a space.
hex8:
        call    hex_digits
        mov     dl, ' '
        mov     ah, 02h
        int     21h
        ret

; Prints AL as two hex digits.
hex_digits:
        push    ax
        mov     cl, 4
        shr     al, cl
        call    digit
        pop     ax
        and     al, 0Fh
digit:  add     al, '0'
        cmp     al, '9'
        jbe     .print
        add     al, 'A' - '9' - 1
.print: mov     dl, al
        mov     ah, 02h
        int     21h
        ret

; Interrupt 09h: the byte in the keyboard's output buffer, kept, then the BIOS's handler.
keyboard:
        push    ax
        push    bx
        in      al, 60h
        mov     bx, [cs:count]
        cmp     bx, 255
        jae     .full
        mov     [cs:code_list + bx], al
        inc     word [cs:count]
.full:  cmp     al, 81h                 ; Esc up
        jne     .chain
        mov     byte [cs:done], 1
.chain: pop     bx
        pop     ax
        jmp     far [cs:old09]

ignore: iret

old09       dd  0
count       dw  0
words       dw  0
done        db  0
codes_text  db  'codes: $'
words_text  db  13, 10, 'words: $'
code_list   times 256 db 0
word_list   times 64 dw 0
