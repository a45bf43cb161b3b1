; The frame's control-transfer helpers and the Break path on a real DOS: ON n GOTO and
; ON n GOSUB over a table for n = 0 to 3, the line address of a stored displacement, then
; a Break handler installed in interrupt 23h that returns, and STOP in line 120: the
; handler's mark, then "Break in 00120" all the same, and the program ends.
%include "program_frame.inc"

    mov ax, 3                       ; a clean screen
    int 10h
    xor bp, bp                      ; n
.goto:
    mov ax, bp
    call OnGoto
    dw .gotoDone
    dw TargetA - ($ + 2)            ; ($ is the start of each line)
    dw TargetB - ($ + 2)
.gotoDone:
    mov al, '-'
    call PutChar
    inc bp
    cmp bp, 3
    jbe .goto
    call NewLine
    xor bp, bp
.gosub:
    mov ax, bp
    call OnGosub
    dw .gosubDone
    dw SubroutineA - ($ + 2)
    dw SubroutineB - ($ + 2)
.gosubDone:
    mov al, '-'
    call PutChar
    inc bp
    cmp bp, 3
    jbe .gosub
    call NewLine
    mov ax, MainEntry - .lineAddress   ; from the end of this MOV
.lineAddress:
    call LineAddress                ; AX = MainEntry
    cmp ax, MainEntry
    jne .stop
    mov al, 'L'
    call PutChar
.stop:
    push ds
    push cs
    pop ds
    mov dx, BreakMark
    mov ax, 2523h
    int 21h
    pop ds
    mov dx, 120
    call StopStatement
    mov al, '?'                     ; not reached
    call PutChar
    ret

TargetA:
    mov al, 'A'
    call PutChar
    jmp MainEntry.gotoDone
TargetB:
    mov al, 'B'
    call PutChar
    jmp MainEntry.gotoDone

SubroutineA:
    mov al, 'a'
    jmp PutChar
SubroutineB:
    mov al, 'b'
    jmp PutChar

; A Break handler of the program's own that returns: the message follows the INT.
BreakMark:
    push ax
    mov al, 'H'
    call PutChar
    pop ax
    iret
