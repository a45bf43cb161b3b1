; Directories through DOS: CHDIR and the current directory (PATH$).
;
; Both work on the string accumulator and give DOS's answer back in CF and AX, so that
; the ready prompt can print its own message and a compiled statement can hand the
; error code to the file error report.

; CHDIR: the counted path in the string accumulator becomes the current directory
; (DOS 3Bh).  The accumulator is emptied.  CF set and AX = the DOS error code when DOS
; refuses the path.  Changes DX.
ChangeDirectory:
    mov ah, 3Bh
    jmp NamedDosCall

; PATH$(d) for the Editor and the ready prompt: AL = drive (0 the current one, 1 = A,
; 2 = B, ...).  The accumulator gets the drive letter, ":\" and the current directory of
; that drive (DOS 47h).  When DOS knows no such drive the accumulator stays empty, CF is
; set and AX = the DOS error code.  Changes DL, DI.
CurrentDirectory:
    mov di, State.stringAccumulator
    ; fall through

; AL = drive, DI = a counted buffer in the data segment: the same as CurrentDirectory
; into that buffer.  Changes DL.
DirectoryText:
    push si
    mov dl, al
    test dl, dl
    jnz .drive_known
    mov ah, 19h                 ; the current drive, 0 = A
    int 21h
    mov dl, al
    inc dl
.drive_known:
    mov byte [di], 0
    mov al, dl
    add al, 'A' - 1
    mov [di + 1], al
    mov word [di + 2], ':\'
    lea si, [di + 4]
    mov ah, 47h
    int 21h
    jc .done
.find_end:
    lodsb
    test al, al
    jnz .find_end
    ; SI is past the zero: the text from the drive letter up to it is the result.
    mov ax, si
    sub ax, di
    sub al, 2
    mov [di], al
    clc
.done:
    pop si
    ret
