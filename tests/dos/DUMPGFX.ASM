; DUMPGFX PROG.COM: runs PROG.COM, then writes the video memory of the mode it left to
; GFX.DMP, so that a drawing compares between two machines.  The file holds the BIOS (or
; VESA) mode number as a word, the child's return code as a word, then the memory:
;   text modes 0-3          B800:0000, 4000 bytes
;   CGA modes 4-6           B800:0000, 16384 bytes (both interleaved halves)
;   mode 7 (Hercules too)   B000:0000, 32768 bytes
;   planar 0Dh-12h, 102h... planes 0-3 in turn (graphics controller read map select),
;                           rows x bytes per row each
;   mode 13h                A000:0000, 64000 bytes
;   VESA 256-colour modes   the whole screen through window A, bank by bank
; The mode is not changed afterwards, so the screen stays as the program left it.
        cpu     8086
        org     100h

start:
        mov     sp, stack_top
        mov     bx, (stack_top - start + 100h + 15) / 16   ; keep this program, give the rest away
        mov     ah, 4Ah
        int     21h
        ; the program's name: the first word of the command tail
        mov     si, 81h
        mov     di, child_name
.skip:  lodsb
        cmp     al, ' '
        je      .skip
.copy:  cmp     al, ' '
        jbe     .named
        stosb
        lodsb
        jmp     .copy
.named: mov     byte [di], 0
        mov     [exec_block + 4], cs        ; empty command tail, default FCBs in this PSP
        mov     [exec_block + 8], cs
        mov     [exec_block + 12], cs
        mov     [saved_sp], sp
        mov     dx, child_name
        mov     bx, exec_block
        mov     ax, 4B00h
        int     21h
        cli                                 ; DOS keeps only CS:IP across 4Bh
        mov     ax, cs
        mov     ss, ax
        mov     sp, [cs:saved_sp]
        sti
        mov     ds, ax
        mov     es, ax
        cld
        mov     ah, 4Dh
        int     21h
        mov     [header + 2], ax

        mov     ax, 4F03h                   ; a VESA mode, or else the BIOS mode
        int     10h
        and     bh, 3Fh
        cmp     ax, 4Fh
        jne     .bios
        cmp     bh, 1
        jae     .mode
.bios:  mov     ah, 0Fh
        int     10h
        mov     bl, al
        and     bx, 7Fh
.mode:  mov     [header], bx
.create:
        mov     ah, 3Ch
        xor     cx, cx
        mov     dx, dump_name
        int     21h
        jc      .exit
        mov     [handle], ax
        mov     dx, header
        mov     cx, 4
        call    write_here
        mov     ax, [header]
        mov     bx, table
.find:  cmp     word [bx], 0FFFFh
        je      .vesa
        cmp     ax, [bx]
        je      .known
        add     bx, 8
        jmp     .find
.known: mov     cx, [bx + 4]                ; bytes (per plane)
        mov     dx, [bx + 6]                ; number of planes, 0 = not planar
        mov     bx, [bx + 2]                ; segment
        call    write_memory
        jmp     .close
.vesa:  call    dump_vesa
.close: mov     bx, [handle]
        mov     ah, 3Eh
        int     21h
.exit:  mov     ax, 4C00h
        int     21h

; CX bytes at DS:DX to the dump.  Changes AX.
write_here:
        push    bx
        mov     bx, [cs:handle]
        mov     ah, 40h
        int     21h
        pop     bx
        ret

; CX bytes from BX:0000 to the dump; DX = planes (0 = plain memory, else that many planes
; through the read map select).  Changes AX, BX, CX, DX, SI.
write_memory:
        mov     si, dx
        test    si, si
        jnz     .planes
        inc     si
.planes:
        push    dx
        test    dx, dx
        jz      .read
        mov     ax, si
        neg     al
        add     al, dl                      ; plane = planes - remaining
        mov     ah, al
        mov     al, 4
        mov     dx, 3CEh
        out     dx, ax
.read:  push    cx
        push    ds
        mov     ds, bx
        xor     dx, dx
        call    write_here
        pop     ds
        pop     cx
        pop     dx
        dec     si
        jnz     .planes
        ret

; The current VESA mode through window A: 256 colours bank by bank, 16 colours plane by
; plane (a screen of one bank).  Changes AX, BX, CX, DX, SI, DI.
dump_vesa:
        mov     cx, [header]
        mov     di, mode_info
        mov     ax, 4F01h
        int     10h
        mov     ax, [mode_info + 10h]       ; bytes per scan line
        mul     word [mode_info + 14h]      ; times rows: DX:AX bytes
        mov     bx, [mode_info + 8]         ; window A's segment
        cmp     byte [mode_info + 19h], 4
        jne     .packed
        mov     cx, ax
        mov     dx, 4
        jmp     write_memory
.packed:
        mov     [remaining], ax
        mov     [remaining + 2], dx
        xor     dx, dx                      ; window position in granularity units
.bank:  push    dx
        push    bx
        xor     bx, bx
        mov     ax, 4F05h
        int     10h
        pop     bx
        mov     cx, 8000h                   ; two halves of 32 KB (or less at the end)
        xor     si, si
.half:  cmp     word [remaining + 2], 0
        jne     .full
        cmp     [remaining], cx
        jae     .full
        mov     cx, [remaining]
.full:  jcxz    .done
        push    cx
        push    ds
        mov     ds, bx
        mov     dx, si
        call    write_here
        pop     ds
        pop     cx
        sub     [remaining], cx
        sbb     word [remaining + 2], 0
        add     si, cx
        jnz     .half
        pop     dx
        mov     ax, 64
        push    dx
        xor     dx, dx
        div     word [mode_info + 4]        ; 64 KB in granularity units
        pop     dx
        add     dx, ax
        jmp     .bank
.done:  pop     dx
        ret

; mode, segment, bytes (per plane), planes
table:
        dw      0, 0B800h, 2000, 0
        dw      1, 0B800h, 2000, 0
        dw      2, 0B800h, 4000, 0
        dw      3, 0B800h, 4000, 0
        dw      4, 0B800h, 16384, 0
        dw      5, 0B800h, 16384, 0
        dw      6, 0B800h, 16384, 0
        dw      7, 0B000h, 32768, 0
        dw      0Dh, 0A000h, 8000, 4
        dw      0Eh, 0A000h, 16000, 4
        dw      0Fh, 0A000h, 28000, 4
        dw      10h, 0A000h, 28000, 4
        dw      11h, 0A000h, 38400, 4
        dw      12h, 0A000h, 38400, 4
        dw      13h, 0A000h, 64000, 0
        dw      0FFFFh

dump_name       db      'GFX.DMP', 0
exec_block      dw      0, empty_tail, 0, 5Ch, 0, 6Ch, 0
empty_tail      db      0, 0Dh
header          dw      0, 0
handle          dw      0
saved_sp        dw      0
remaining       dw      0, 0
child_name      times 80 db 0
mode_info       times 256 db 0
                times 256 db 0
stack_top:
