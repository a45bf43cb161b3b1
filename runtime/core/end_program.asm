; The ways a program ends.  Every end arrives at EndProgram, which releases what the
; program took and returns far to whoever started it: the stand-alone start (which
; exits to DOS with exitCode) or the Workspace.

; END and SYSTEM.
EndStatement:
    call FileErrorPromptOff
    call CloseAllFiles
    jmp EndProgram

; END = n and SYSTEM = n: AX = n.  AL becomes the exit code; a non-zero AH first sets
; the video mode the program started in again.
EndWithExitCode:
    mov [cs:exitCode], al
    test ah, ah
    jz EndStatement
    call RestoreStartMode
    jmp EndStatement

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
