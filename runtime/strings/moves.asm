; The moves every string routine shares.

; Copies CX bytes from DS:SI to ES:DI, in words aligned on the destination.  Changes
; CX, SI, DI.
MoveBytes:
    test di, 1
    jz .words
    jcxz .done
    movsb
    dec cx
.words:
    shr cx, 1
    rep movsw
    jnc .done
    movsb
.done:
    ret

; AX = the segment of the array element whose paragraph is DX.  Keeps the other
; registers.
ElementSegment:
    mov ax, [State.arrayAreaSegment]
    add ax, dx
    ret

; Room for CX characters (at most 255) after the accumulator's: CF set when they would
; take it past 255 (nothing changes); else its length grows by CX and ES:DI is where
; they go (ES = DS).  Changes BX.
AccumulatorEnd:
    push ds
    pop es
    mov di, State.stringAccumulator
    mov bl, [di]
    xor bh, bh
    add bl, cl
    jc .done
    mov [di], bl
    sub bl, cl
    add di, bx
    inc di
.done:
    ret
