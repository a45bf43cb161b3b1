; Stores into string variables and array elements, and the MID$ statement.  A store
; takes CL = the slot's maximum length (its size less the length byte) and cuts the
; string to it, so nothing beyond the slot is written.

; The accumulator stored into the variable at DI in the StringArea, cut to CL
; characters; the accumulator emptied.  Changes AX, CX, SI, DI, ES.
StoreString:
    mov es, [State.stringAreaSegment]
    jmp short StoreAccumulator

; The accumulator stored into the array element at DI, paragraph DX, cut to CL
; characters; the accumulator emptied.  Changes AX, CX, SI, DI, ES.
StoreStringElement:
    call ElementSegment
    mov es, ax
    ; fall through

; The accumulator stored at ES:DI, cut to CL characters; the accumulator emptied.
; Changes AX, CX, SI, DI.
StoreAccumulator:
    mov si, State.stringAccumulator
    call StoreCounted
    mov byte [State.stringAccumulator], 0
    ret

; The counted string at DX:SI stored into the variable at DI in the StringArea, cut
; to CL characters; the accumulator is not touched.  Changes AX, CX, SI, DI, ES.
StoreFarString:
    mov es, [State.stringAreaSegment]
    push ds
    mov ds, dx
    call StoreCounted
    pop ds
    ret

; The counted string at DS:SI stored at ES:DI, cut to CL characters.  Changes AX, CX,
; SI, DI.
StoreCounted:
    lodsb
    cmp al, cl
    jbe .fits
    mov al, cl
.fits:
    stosb
    mov cl, al
    xor ch, ch
    jmp MoveBytes

; MID$ statement for a variable: the accumulator written over the string at DI in the
; StringArea from its character AX on, at most CX characters and none past its
; length, which stays; nothing when AX or CX is 0 or below or AX is beyond the
; length.  The accumulator emptied.  Changes AX, BX, CX, SI, DI, ES.
AssignPart:
    mov es, [State.stringAreaSegment]
    jmp short AssignPartAt

; MID$ statement for an array element (DI, paragraph DX), as AssignPart.  Changes AX,
; BX, CX, SI, DI, ES.
AssignPartElement:
    push ax
    call ElementSegment
    mov es, ax
    pop ax
    ; fall through

; MID$ statement for the string at ES:DI, as AssignPart.  Changes AX, BX, CX, SI, DI.
AssignPartAt:
    mov si, State.stringAccumulator
    mov bl, [es:di]
    xor bh, bh
    dec ax                          ; characters before the start
    cmp ax, bx
    jae .done
    sub bx, ax                      ; characters from the start on
    add di, ax
    inc di
    test cx, cx
    jle .done
    cmp cx, bx
    jbe .room
    mov cx, bx
.room:
    mov bl, [si]
    cmp cx, bx
    jbe .source
    mov cx, bx
.source:
    inc si
    call MoveBytes
.done:
    mov byte [State.stringAccumulator], 0
    ret
