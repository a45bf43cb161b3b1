; The ways a program ends.  Every end arrives at EndProgram, which releases what the
; program took and returns far to whoever started it: the stand-alone start (which
; exits to DOS with exitCode) or the Workspace.

; END and SYSTEM: the files closed, their errors left unreported, then EndProgram.  Never
; returns.
EndStatement:
    call FileErrorPromptOff
    call CloseAllFiles
    jmp EndProgram

; END = n and SYSTEM = n: AX = n.  AL becomes the exit code; a non-zero AH first sets
; the video mode the program started in again.  Never returns.
EndWithExitCode:
    mov [cs:exitCode], al
    test ah, ah
    jz EndStatement
    call RestoreStartMode
    jmp EndStatement

; Every end (vector slot 0103h; MainEntry returns into it): DS = ES = the data segment
; again, the stack as at MainEntry's call, plot mode off, every file closed, the serial
; ports released, interrupt 0 as before the first start and the memory block at its
; largest size; then a far return to whoever started the program (the stand-alone start
; or the Workspace), SS:SP on the program's stack.  Never returns to its caller.
EndProgram:
    cld
    mov ds, [cs:standaloneDataParagraphs]   ; holds the data segment after start-up
    push ds
    pop es
    call PlotModeOff
    mov sp, [cs:savedStackPointer]
    call CloseAllFiles
    call ReleaseSerialPorts
    push ds
    lds dx, [cs:savedDivideVector]
    mov ax, 2500h
    int 21h
    pop ds
    mov bx, 0FFFFh                  ; give the block back its largest size:
    call ResizeProgramBlock         ; fails, BX = the largest size DOS allows
    call ResizeProgramBlock
    retf
