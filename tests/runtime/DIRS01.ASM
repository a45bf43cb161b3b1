; The directory routines: a folder made with DOS 39h, CHDIR into it and back, PATH$ of
; the current drive at each step, the error codes of a missing folder and of a drive
; that does not exist, and the folder removed again.  (An empty path is refused by both
; machines, with different codes, so it is left out here.)
%include "program_frame.inc"

    mov si, Folder
    call SetAccumulator
    mov dx, State.stringAccumulator + 1
    mov ah, 39h                     ; MKDIR
    int 21h
    call ShowPath
    mov si, Folder
    call ChangeTo
    call ShowPath
    mov si, Missing
    call ChangeTo
    call ShowPath
    mov al, 5                       ; drive E: is not there
    call ShowPathOfDrive
    mov si, Parent
    call ChangeTo
    call ShowPath
    mov si, Folder
    call SetAccumulator
    mov dx, State.stringAccumulator + 1
    mov ah, 3Ah                     ; RMDIR
    int 21h
    ret

; CHDIR to the CS:SI text: "ok", or "error" and the DOS error code.
ChangeTo:
    call SetAccumulator
    call ChangeDirectory
    call ShowResult
    jmp NewLine

; PATH$(0), its length and the text.
ShowPath:
    xor al, al
ShowPathOfDrive:
    call CurrentDirectory
    mov si, Failed
    jnc .found
    call PrintCodeZeroString
    call PrintInteger
.found:
    mov al, [State.stringAccumulator]
    xor ah, ah
    call PrintInteger
    call PrintAccumulator
    jmp NewLine

%include "dos_names_test.inc"

Folder:  db "DIRTEST", 0
Missing: db "NOSUCH", 0
Parent:  db "..", 0
