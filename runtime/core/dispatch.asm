; Control-transfer helpers of generated code: the line address of a stored handler and
; the ON n GOTO / ON n GOSUB dispatch over a table that follows the call.
;
; ON's table: one word with the absolute address of the first byte after the table,
; then one word per target line with the displacement to that line from the end of the
; word.  Entries count from 1; 0, a negative n and an n beyond the table go on after it.

; LineAddress: AX = the displacement the compiler stored in the MOV AX just before this
; call, relative to the end of that instruction (which is the call itself).  Returns
; AX = the absolute address of the line.  Keeps the other registers.
LineAddress:
    push bp
    mov bp, sp
    add ax, [bp + 2]                ; the return address, 3 bytes past the call
    sub ax, 3
    pop bp
    ret

; ON n GOTO: AX = n.  Changes AX, BX and CX.
OnGoto:
    pop bx
    call OnTableEntry
    jmp bx

; ON n GOSUB: AX = n.  The target returns to the first byte after the table.
; Changes AX, BX and CX.
OnGosub:
    pop bx
    call OnTableEntry
    jc .past
    push cx
.past:
    jmp bx

; BX = the table, AX = n: CX = the first byte after the table, and either carry clear
; with BX = entry n's target, or carry set with BX = CX when there is no entry n.
; Changes AX.
OnTableEntry:
    mov cx, [cs:bx]
    dec ax                          ; n - 1 unsigned: 0 and negative n are 8000h and up
    add ax, ax                      ; so the offset of entry n overflows
    jc .none
    inc bx
    inc bx
    add bx, ax                      ; entry n
    jc .none
    cmp bx, cx
    jae .none
    add bx, [cs:bx]
    inc bx
    inc bx
    clc
    ret
.none:
    mov bx, cx
    stc
    ret
