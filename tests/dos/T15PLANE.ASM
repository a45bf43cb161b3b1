; The VGA's graphics controller in mode 12h as programs drive it: write modes 0-3 with
; data rotation, the logical functions, set/reset, the bit mask, the map mask and the
; latches, then read mode 1's colour compare. Each write case fills the latches from
; byte 0 (planes 3C A5 F0 0F), writes byte 1 (planes 11 22 44 88 before) and prints
; byte 1's four planes; each compare case prints what read mode 1 gives for byte 0.
        cpu     8086
        org     100h
%include "common.inc"

SEQ     equ     3C4h
GC      equ     3CEh

; out index/value pairs to a register file: port in DX
%macro reg 3
        mov     dx, %1
        mov     ax, (%3 << 8) | %2
        out     dx, ax
%endmacro

main:
        mov     ax, 0012h
        int     10h
        mov     ax, 0A000h
        mov     es, ax
        mov     si, writes
        mov     di, results
.write_case:
        cmp     byte [si], 0FFh
        je      .compares
        call    preload
        mov     al, [es:0]              ; the latches
        mov     dx, GC
        mov     al, 0
        mov     ah, [si + 2]
        out     dx, ax                  ; set/reset
        mov     al, 1
        mov     ah, [si + 3]
        out     dx, ax                  ; enable set/reset
        mov     al, 3
        mov     ah, [si + 1]
        out     dx, ax                  ; data rotate and function
        mov     al, 5
        mov     ah, [si]
        out     dx, ax                  ; write mode
        mov     al, 8
        mov     ah, [si + 4]
        out     dx, ax                  ; bit mask
        mov     dx, SEQ
        mov     al, 2
        mov     ah, [si + 5]
        out     dx, ax                  ; map mask
        mov     al, [si + 6]
        mov     [es:1], al
        call    defaults
        mov     bl, 0
.read_plane:
        mov     dx, GC
        mov     al, 4
        mov     ah, bl
        out     dx, ax                  ; read map select
        mov     al, [es:1]
        mov     [di], al
        inc     di
        inc     bl
        cmp     bl, 4
        jb      .read_plane
        add     si, 7
        jmp     .write_case
.compares:
        inc     si
        call    preload
.compare_case:
        cmp     byte [si], 0FFh
        je      .show
        mov     dx, GC
        mov     al, 2
        mov     ah, [si]
        out     dx, ax                  ; colour compare
        mov     al, 7
        mov     ah, [si + 1]
        out     dx, ax                  ; colour don't care
        reg     GC, 5, 08h              ; read mode 1
        mov     al, [es:0]
        mov     [di], al
        inc     di
        reg     GC, 5, 00h
        add     si, 2
        jmp     .compare_case
.show:
        mov     [results_end], di
        mov     ax, 0003h
        int     10h
        println 'T15 VGA write modes, planes 0-3 of the written byte'
        mov     si, results
        mov     cx, (writes_end - writes - 1) / 7
.line:
        push    cx
        mov     cx, 4
.byte:
        lodsb
        call    hex8
        call    space
        loop    .byte
        call    crlf
        pop     cx
        loop    .line
        print   'read mode 1:'
.compare_result:
        cmp     si, [results_end]
        jae     .done
        call    space
        lodsb
        call    hex8
        jmp     .compare_result
.done:
        call    crlf
        jmp     finish

; Byte 0 gets planes 3C A5 F0 0F, byte 1 planes 11 22 44 88, in write mode 0.
preload:
        push    si
        mov     si, preload_planes
        mov     ah, 1
.plane:
        mov     dx, SEQ
        mov     al, 2
        out     dx, ax
        mov     al, [si]
        mov     [es:0], al
        mov     al, [si + 4]
        mov     [es:1], al
        inc     si
        shl     ah, 1
        cmp     ah, 10h
        jb      .plane
        reg     SEQ, 2, 0Fh
        pop     si
        ret

; Write mode 0, no rotation, replace, no set/reset, every bit, every plane.
defaults:
        reg     GC, 3, 00h
        reg     GC, 1, 00h
        reg     GC, 8, 0FFh
        reg     GC, 5, 00h
        reg     SEQ, 2, 0Fh
        ret

preload_planes  db      3Ch, 0A5h, 0F0h, 0Fh, 11h, 22h, 44h, 88h

; mode, rotate/function, set/reset, enable, bit mask, map mask, value
writes:
        db      00h, 00h, 00h, 00h, 0FFh, 0Fh, 5Ah  ; replace
        db      00h, 02h, 00h, 00h, 0FFh, 0Fh, 5Ah  ; rotate by 2
        db      00h, 08h, 00h, 00h, 0FFh, 0Fh, 0Fh  ; and
        db      00h, 10h, 00h, 00h, 0FFh, 0Fh, 0Fh  ; or
        db      00h, 18h, 00h, 00h, 0FFh, 0Fh, 0FFh ; xor
        db      00h, 00h, 05h, 03h, 0FFh, 0Fh, 81h  ; set/reset on planes 0 and 1
        db      00h, 04h, 0Ah, 0Fh, 0FFh, 0Fh, 5Ah  ; set/reset ignores the rotation
        db      00h, 00h, 00h, 00h, 0F0h, 0Fh, 00h  ; bit mask keeps the latched bits
        db      00h, 00h, 00h, 00h, 0FFh, 05h, 00h  ; map mask planes 0 and 2
        db      01h, 18h, 0Fh, 0Fh, 00h, 0Fh, 77h   ; write mode 1 copies the latches
        db      01h, 00h, 00h, 00h, 0FFh, 06h, 00h  ; write mode 1 and the map mask
        db      02h, 00h, 00h, 00h, 3Ch, 0Fh, 09h   ; write mode 2 through the bit mask
        db      02h, 1Bh, 00h, 00h, 0FFh, 0Fh, 01h  ; write mode 2, xor, no rotation
        db      03h, 00h, 0Ch, 00h, 3Ch, 0Fh, 0F0h  ; write mode 3
        db      0FFh
writes_end:
; colour compare, colour don't care
        db      05h, 0Fh, 07h, 0Fh, 03h, 0Fh, 09h, 0Fh, 01h, 05h, 00h, 00h, 02h, 02h
        db      0FFh

results_end     dw      0
results:
