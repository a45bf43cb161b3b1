; The frame of the run-time library: a program placed after the library prints lines
; through the console output slot (0106h) and ends with END = 44: exit code 44, and the
; screen stays as the program left it.
%include "program_frame.inc"

    mov si, Lines
.next:
    mov al, [cs:si]
    inc si
    test al, al
    jz .done
    call ConsoleOutputSlot
    jmp .next
.done:
    mov ax, 44
    jmp EndWithExitCode

Lines:
    db "Torvik-PC run-time frame", 13, 10
    db "printed through the console slot", 13, 10
    db 13, 10, "exit code 44", 0
