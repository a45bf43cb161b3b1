; KILL, MKDIR, RMDIR and the directory search: a file and a folder whose name matches the
; same pattern (the search of normal files finds the file only), each refusal with its
; DOS error code, the accumulator emptied, and the program's disk transfer area still in
; place after a search.
%include "program_frame.inc"

    mov si, FileText                ; a file of the program's own (DOS 3Ch, 3Eh)
    call SetAccumulator
    mov dx, State.stringAccumulator + 1
    xor cx, cx
    mov ah, 3Ch
    int 21h
    mov bx, ax
    mov ah, 3Eh
    int 21h
    mov si, FolderName
    mov bp, MakeDirectory
    call Attempt                    ; ok
    call Attempt                    ; it exists: 5
    mov ah, 2Fh
    int 21h
    mov [cs:DtaBefore], bx
    mov si, Pattern
    call SearchFirst                ; the file, not the folder
    mov dx, SearchRecord
    call FindNextFile
    call ShowFound                  ; no more files: 18
    mov si, NoMatch
    call SearchFirst
    mov ah, 2Fh
    int 21h
    mov si, DtaMoved
    cmp bx, [cs:DtaBefore]
    jne .dta_shown
    mov si, DtaKept
.dta_shown:
    call PrintCodeZeroString
    call NewLine
    mov si, FileText
    mov bp, KillFile
    call Attempt                    ; ok
    call Attempt                    ; gone: 2
    mov si, FolderName
    mov bp, RemoveDirectory
    call Attempt                    ; ok
    call Attempt                    ; gone: 3
    ret

; The routine at BP on the name at CS:SI: "ok" or "error" with the DOS code, then the
; accumulator's length afterwards.
Attempt:
    push si
    call SetAccumulator
    call bp
    call ShowResult
    mov al, [State.stringAccumulator]
    xor ah, ah
    call PrintInteger
    call NewLine
    pop si
    ret

; The search of normal files for the pattern at CS:SI, and its answer.
SearchFirst:
    call SetAccumulator
    mov dx, SearchRecord
    xor cx, cx
    call FindFirstFile
    ; fall through

; The search's answer: the found name, or "error" with the DOS code.
ShowFound:
    jc .failed
    mov si, SearchRecord + 1Eh
    call PrintZeroString
    jmp NewLine
.failed:
    call ShowResult
    jmp NewLine

%include "dos_names_test.inc"

FileText:   db "NAMES.TXT", 0
FolderName: db "FOLDER.TXT", 0
Pattern:    db "*.TXT", 0
NoMatch:    db "*.XYZ", 0
DtaKept:    db "dta kept", 0
DtaMoved:   db "dta moved", 0
DtaBefore:  dw 0
SearchRecord: equ State.secondStringBuffer
