; Files and directories by name through DOS: KILL, NAME, MKDIR, RMDIR, and the directory
; search behind the Editor's DIR.
;
; Like CHDIR they work on the counted name in the string accumulator, empty it, and give
; DOS's answer back in CF and AX (the DOS error code), so the Editor can show its own
; text and a compiled statement can hand the code to the file error report.

; KILL: deletes the file named in the accumulator (DOS 41h); CF and AX as DOS leaves
; them.  Changes DX.
KillFile:
    mov ah, 41h
    jmp short NamedDosCall

; MKDIR: makes the directory named in the accumulator (DOS 39h); CF and AX as DOS leaves
; them.  Changes DX.
MakeDirectory:
    mov ah, 39h
    jmp short NamedDosCall

; RMDIR: removes the directory named in the accumulator (DOS 3Ah); CF and AX as DOS
; leaves them.  Changes DX.
RemoveDirectory:
    mov ah, 3Ah
    ; fall through

; DOS function AH on the accumulator's name, made zero-terminated in place.  The
; accumulator is emptied; CF and AX as DOS leaves them.  Changes DX.
NamedDosCall:
    call TerminateAccumulator
    int 21h
    mov byte [State.stringAccumulator], 0   ; MOV keeps DOS's carry
    ret

; NAME old TO new: the old name counted in the accumulator, SI = the new one counted in
; the data segment (the second string buffer or a function's result); both are made
; zero-terminated in place for DOS 56h.  The accumulator is emptied; CF and AX as DOS
; leaves them.  Changes DX.
RenameFile:
    push di
    push es
    call TerminateString
    mov di, dx
    push ds
    pop es
    mov ah, 56h
    call NamedDosCall
    pop es
    pop di
    ret

; A zero after the accumulator's text; DX = the text.  Keeps the other registers.
TerminateAccumulator:
    push si
    mov si, State.stringAccumulator
    call TerminateString
    pop si
    ret

; A zero after the text of the counted string at SI (data segment; every buffer there
; has the room); DX = the text.  Keeps the other registers.
TerminateString:
    push bx
    mov bl, [si]
    xor bh, bh
    mov byte [si + 1 + bx], 0
    pop bx
    lea dx, [si + 1]
    ret

; Directory search.  DX = a 43-byte search record in the data segment (DOS's disk
; transfer area layout: the found name, zero-terminated, at offset 1Eh), CX = the
; attributes to include besides normal files (0: normal files only).
; FindFirstFile takes the pattern from the accumulator and empties it; FindNextFile
; continues the search of the same record.  CF set and AX = the DOS error code when
; nothing more is found (12h: no more files).  The caller's disk transfer area is in
; place again afterwards.  Changes DX.
FindFirstFile:
    mov ah, 4Eh
    jmp short SearchDirectory
; The next match of the search that FindFirstFile began in the record at DX; CF and AX
; as there.  Changes DX.
FindNextFile:
    mov ah, 4Fh
    ; fall through
; DOS function AH (4Eh or 4Fh) with the search record at DX as the disk transfer area
; and the pattern from the accumulator, which is emptied; the caller's area is back
; afterwards.  CF and AX as DOS leaves them.  Changes DX.
SearchDirectory:
    push bx
    push es
    push ax
    mov ah, 2Fh
    int 21h                     ; ES:BX = the disk transfer area in use
    mov ah, 1Ah
    int 21h                     ; the search record takes its place
    pop ax
    call TerminateAccumulator   ; the pattern (4Fh does not read it)
    int 21h
    pushf
    push ax
    push ds
    mov dx, bx
    push es
    pop ds
    mov ah, 1Ah
    int 21h                     ; the caller's area back
    pop ds
    pop ax
    popf
    mov byte [State.stringAccumulator], 0
    pop es
    pop bx
    ret
