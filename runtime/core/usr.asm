; Default USR routines of the frame itself (AX = argument and result).

; USR 2: the argument unchanged.  Keeps every register.
UsrIdentity:
    ret

; USR 6: AX = the line most recently recorded by BreakCheck, 0FFFFh before any.  Keeps
; the other registers.
UsrLastTracedLine:
    mov ax, [cs:lastTracedLine]
    ret
