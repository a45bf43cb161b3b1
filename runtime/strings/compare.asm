; String comparison.  DI = the left string, SI = the right one; BL = 2 x (3 x the
; left's location + the right's), a location being 0 for DS, 1 for the StringArea and
; 2 for the ArrayArea; CX = the left element's paragraph, DX = the right one's.

; Flags of the left string compared with the right (unsigned): byte by byte over the
; shorter length, then the shorter is the smaller.  Changes AX, BX, CX, SI, DI, ES.
CompareStrings:
    mov al, bl
    shr al, 1
    cbw
    mov bl, 3
    div bl                          ; AL = the left's location, AH = the right's
    mov bx, cx
    call LocationSegment
    push bx
    mov al, ah
    mov bx, dx
    call LocationSegment
    mov es, bx
    pop bx
    push ds
    mov ds, bx
    xchg si, di                     ; DS:SI left, ES:DI right: CMPSB takes left - right
    mov al, [si]
    mov ah, [es:di]
    mov cl, al
    cmp cl, ah
    jbe .common
    mov cl, ah
.common:
    xor ch, ch
    inc si
    inc di
    jcxz .lengths
    repe cmpsb
    jne .done
.lengths:
    cmp al, ah
.done:
    pop ds
    ret

; BX = the segment of location AL (0 DS, 1 the StringArea, 2 the ArrayArea with BX =
; the paragraph).  Keeps the other registers.
LocationSegment:
    cmp al, 1
    jb .data
    je .variable
    add bx, [State.arrayAreaSegment]
    ret
.variable:
    mov bx, [State.stringAreaSegment]
    ret
.data:
    mov bx, ds
    ret

; The relational operators: AX = -1 when the left string is less than, equal to, ... the
; right one, else 0; the accumulator emptied.  Each passes AL = the flags that make it
; true (CF 01h, ZF 40h) with 80h when it is the opposite of that.  Changes AX, BX, CX,
; SI, DI, ES.
StringLess:
    mov al, 01h
    jmp short StringRelation
; As StringLess for "equal".  Changes AX, BX, CX, SI, DI, ES.
StringEqual:
    mov al, 40h
    jmp short StringRelation
; As StringLess for "less or equal".  Changes AX, BX, CX, SI, DI, ES.
StringLessEqual:
    mov al, 41h
    jmp short StringRelation
; As StringLess for "greater".  Changes AX, BX, CX, SI, DI, ES.
StringGreater:
    mov al, 0C1h
    jmp short StringRelation
; As StringLess for "not equal".  Changes AX, BX, CX, SI, DI, ES.
StringNotEqual:
    mov al, 0C0h
    jmp short StringRelation
; As StringLess for "greater or equal".  Changes AX, BX, CX, SI, DI, ES.
StringGreaterEqual:
    mov al, 81h
    ; fall through

; AL = the relation's flags as above: AX = -1 when it holds, else 0; the accumulator
; emptied.  Changes BX, CX, SI, DI, ES.
StringRelation:
    push ax
    call CompareStrings
    lahf
    pop bx
    and ah, 41h
    and ah, bl                      ; not zero when the flags the relation names are set
    mov ax, 0
    jz .inverse
    dec ax
.inverse:
    test bl, bl
    jns .done
    not ax
.done:
    mov byte [State.stringAccumulator], 0
    ret
