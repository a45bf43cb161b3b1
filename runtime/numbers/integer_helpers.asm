; Integer ABS, SGN, the shifts << and >> and the step of an integer FOR loop.

; ABS: AX = |AX| (-32768 stays -32768).  Keeps the other registers.
IntegerAbs:
    test ax, ax
    jns .done
    neg ax
.done:
    ret

; SGN: AX = -1, 0 or 1.  Keeps the other registers.
IntegerSign:
    push dx
    cwd
    neg ax                          ; carry set unless AX is 0
    adc dx, dx
    xchg ax, dx
    pop dx
    ret

; <<: AX = BX shifted left by AX places, zeros shifted in; 16 places or more (also a
; negative count) give 0 on every processor, whatever it does with large counts.
; Keeps the other registers.
IntegerShiftLeft:
    push cx
    call ShiftOperands
    shl ax, cl
    pop cx
    ret

; >>: AX = BX shifted right (logical) by AX places, as IntegerShiftLeft.  Keeps the
; other registers.
IntegerShiftRight:
    push cx
    call ShiftOperands
    shr ax, cl
    pop cx
    ret

; CX = the count AX, AX = the value BX, or 0 for a count outside 0..15.  Keeps the
; other registers.
ShiftOperands:
    xchg ax, cx
    mov ax, bx
    cmp cx, 16
    jb .done
    xor ax, ax
.done:
    ret

; NEXT of an integer FOR with a STEP: DI = the variable, AX = the step, BX = the limit.
; The step is added to the variable; the flags are those of comparing the limit with
; the new value (a step of 0 or more) or the new value with the limit (a negative step),
; so a signed greater-or-equal means the loop goes on.  A step that carries the value
; past 32767 or -32768 ends the loop (flags of "less") instead of wrapping round into
; it for ever.  Changes AX.
IntegerForStep:
    add [di], ax
    jo .past
    test ax, ax
    mov ax, [di]
    js .down
    cmp bx, ax
    ret
.down:
    cmp ax, bx
    ret
.past:
    mov ax, 8000h
    cmp ax, 1                       ; -32768 < 1: signed less, not equal
    ret
