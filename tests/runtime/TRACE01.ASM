; Line tracing on a real DOS: the printing BreakCheck for lines 10 and 20 (a blank and
; five digits each), TROFF, the plain BreakCheck recording line 30 without printing, a
; Break handler installed through USR 4's routine that returns, and a failed bounds test:
; the handler's mark, then "Array bounds error in 00030" all the same, and the end.
%include "program_frame.inc"

    mov ax, 3                       ; a clean screen
    int 10h
    mov dx, 10
    call BreakCheckPrinting
    mov dx, 20
    call BreakCheckPrinting
    call TraceOff
    call NewLine
    mov dx, 30
    call BreakCheck
    mov al, 'R'
    call PutChar
    mov ax, BreakMark
    call InstallBreakHandler
    jmp ArrayBoundsError

; A Break handler of the program's own that returns: the message follows the INT.
BreakMark:
    push ax
    mov al, 'H'
    call PutChar
    pop ax
    iret
