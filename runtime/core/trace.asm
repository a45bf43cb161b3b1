; Line tracing and the Break check that TRON compiles in, USR 4, and the vector that
; ON COM ERROR GOSUB sets.
;
; Generated code under TRON, TRON B or TRON S begins every line with MOV DX,line and a
; call of one BreakCheck form; TRON X calls the plain form once.  The check records the
; line for the Break and bounds messages and then looks at the keyboard: Ctrl-C is
; Break, Ctrl-S pauses until the next key, Ctrl-Z switches single-stepping, where every
; line waits for a key.

singleStepping: db 0                ; 0FFh while single-stepping
comErrorHandler: dw 0               ; ON COM ERROR GOSUB: the serial routines' error line

; BreakCheck, printing form (TRON): DX = line number, printed as a blank and five
; digits, then as the plain form.  Changes AX.
BreakCheckPrinting:
    call PrintBlankAndNumber
    jmp short BreakCheck

; BreakCheck, stepping form (TRON S): DX = line number; single-stepping on, then as the
; plain form.  Changes AX.
BreakCheckStepping:
    mov byte [cs:singleStepping], 0FFh
; BreakCheck, plain form (TRON B, TRON X): DX = line number, recorded; then a key is
; waited for while single-stepping, otherwise taken if one is waiting.  Ends the
; program on Ctrl-C.  An extended key is taken with its scan code, so that the code is
; not read as a key of its own; a key trap of that key runs.  Changes AX.
BreakCheck:
    mov [cs:lastTracedLine], dx
.next:
    cmp byte [cs:singleStepping], 0
    je .poll
    call GetKey
    jmp short .key
.poll:
    call KeyPollSlot
    jz .done
    test al, al
    jnz .key
    call ReadScanCode               ; an extended key goes whole, or to its key trap
    ret
.key:
    cmp al, 13h                     ; Ctrl-S: the next key decides
    jne .notPause
    call GetKey
.notPause:
    cmp al, 3
    jne .notBreak
    jmp RaiseBreak
.notBreak:
    cmp al, 1Ah                     ; Ctrl-Z
    jne .done
    not byte [cs:singleStepping]
    jmp short .next
.done:
    ret

; TROFF: single-stepping off.  Keeps every register.
TraceOff:
    mov byte [cs:singleStepping], 0
    ret

; USR 4: AX = the offset in this code segment of the new Ctrl-Break handler
; (interrupt 23h).  Keeps the other registers.
InstallBreakHandler:
    push ds
    push dx
    xchg dx, ax
    push cs
    pop ds
    mov ax, 2523h
    int 21h
    pop dx
    pop ds
    ret
