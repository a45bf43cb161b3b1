; BSAVE and BLOAD: a block of the data segment (segment FFFFh) saved and its file shown
; byte by byte (the header FDh, segment, offset, length), loaded back to where it came
; from and to a place given; a block of the code segment saved with its own segment and
; loaded back by the file's segment and offset.  Then the refusals through the built-in
; handler, without a file number, each answered with C: a missing file, a file that does
; not begin with FDh, one shorter than its header, one shorter than its length (the bytes
; there are loaded), another drive; and with an error pending BSAVE writes nothing.
%include "console_test.inc"
%include "file_test.inc"

BLOCK equ State.secondStringBuffer  ; the data segment's block

TestMain:
    call ClearScreen
    mov si, Digits                  ; "0123456789" into the block
    mov di, BLOCK
    mov cx, 10
.copy:
    cs lodsb
    mov [di], al
    inc di
    loop .copy
    NAME "DATA.BIN"                 ; row 0: the file's bytes
    mov ax, 0FFFFh
    mov bx, BLOCK
    mov cx, 10
    call SaveBlock
    NAME "DATA.BIN"
    call ShowFile
    mov byte [BLOCK], '-'           ; row 1: back where it came from, the accumulator emptied
    NAME "DATA.BIN"
    mov ax, 0FFFFh
    mov bx, ax
    call LoadBlock
    mov al, [State.stringAccumulator]
    xor ah, ah
    call PrintInteger
    mov si, BLOCK
    mov cx, 10
    call PrintChars
    call NewLine
    NAME "DATA.BIN"                 ; row 2: to CS:Target
    mov ax, cs
    mov bx, Target
    call LoadBlock
    mov si, Target
    mov cx, 10
    call PrintCodeText
    NAME "CODE.BIN"                 ; row 3: the code segment's block, by the file's place
    mov ax, cs
    mov bx, CodeText
    mov cx, 5
    call SaveBlock
    mov word [cs:CodeText], 'xx'
    NAME "CODE.BIN"
    mov ax, 0FFFFh
    mov bx, ax
    call LoadBlock
    mov si, CodeText
    mov cx, 5
    call PrintCodeText

    KEYS 'c'                        ; rows 4-5: File Not Found
    NAME "MISSING.BIN"
    mov ax, 0FFFFh
    mov bx, ax
    call LoadBlock
    KEYS 'c'                        ; rows 6-7: no FDh, Disk
    NAME "TEXT.BIN"
    mov si, NotAnImage
    call MakeFile
    NAME "TEXT.BIN"
    mov ax, cs
    mov bx, Target
    call LoadBlock
    KEYS 'c'                        ; rows 8-9: shorter than the header, End of File
    NAME "SHORT.BIN"
    mov si, ShortHeader
    call MakeFile
    NAME "SHORT.BIN"
    mov ax, cs
    mov bx, Target
    call LoadBlock
    KEYS 'c'                        ; rows 10-12: shorter than its length, End of File,
    NAME "PART.BIN"                 ; and its three bytes loaded
    mov si, PartImage
    call MakeFile
    mov al, 1                       ; file 1 selected: the message still has no number
    call SelectFile
    NAME "PART.BIN"
    mov ax, cs
    mov bx, Target
    call LoadBlock
    mov si, Target
    mov cx, 10
    call PrintCodeText
    KEYS 'c'                        ; rows 13-14: another drive, Path
    NAME "D:\X.BIN"
    mov ax, 0FFFFh
    mov bx, BLOCK
    mov cx, 10
    call SaveBlock
    KEYS 'c', 'c'                   ; rows 15-18: End of File pending on file 1: BSAVE
    mov word [State.fileErrorStatus], 0101h ; reports it and writes nothing
    NAME "LATE.BIN"
    mov ax, 0FFFFh
    mov bx, BLOCK
    mov cx, 10
    call SaveBlock
    NAME "LATE.BIN"
    mov ax, 0FFFFh
    mov bx, ax
    call LoadBlock
    PRINT "done"
    ret

; The file named in the accumulator: its bytes in hexadecimal and their number.
ShowFile:
    call TerminateAccumulator
    mov ax, 3D00h
    int 21h
    mov bx, ax
    mov dx, State.numberBuffer
    mov cx, 40
    mov ah, 3Fh
    int 21h
    mov cx, ax
    push ax
    mov ah, 3Eh
    int 21h
    mov si, State.numberBuffer
.byte:
    lodsb
    call PrintHexByte
    loop .byte
    pop ax
    call PrintInteger
    call NewLine
    ret

; AL in two hexadecimal digits and a blank.
PrintHexByte:
    push ax
    push cx
    mov cl, 4
    shr al, cl
    call .digit
    pop cx
    pop ax
    push ax
    call .digit
    mov al, ' '
    call PutChar
    pop ax
    ret
.digit:
    and al, 0Fh
    add al, '0'
    cmp al, '9'
    jbe .put
    add al, 'A' - '9' - 1
.put:
    jmp PutChar

; The CX characters at CS:SI and a new line; they are replaced by dots.
PrintCodeText:
.next:
    mov al, '.'
    xchg al, [cs:si]
    call PutChar
    inc si
    loop .next
    jmp NewLine

; The file named in the accumulator made of the counted bytes at CS:SI (DOS 3Ch, 40h).
MakeFile:
    call TerminateAccumulator
    xor cx, cx
    mov ah, 3Ch
    int 21h
    mov bx, ax
    push ds
    push cs
    pop ds
    lodsb
    mov cl, al
    mov dx, si
    mov ah, 40h
    int 21h
    pop ds
    mov ah, 3Eh
    int 21h
    ret

Digits:     db "0123456789"
CodeText:   db "hello"
Target:     db ".........."
NotAnImage: db 9, "abcdefghi"
ShortHeader: db 3, 0FDh, 0, 0
PartImage:  db 10, 0FDh, 0FFh, 0FFh, 0, 0, 5, 0, "PAR"  ; 5 bytes, 3 there
