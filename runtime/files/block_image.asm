; BSAVE and BLOAD: a block of memory as a file with a 7-byte header (FDh, then the words
; segment, offset and length), through a DOS handle of its own, so no file number is
; taken.  Errors have file number 0 and are reported; while one is pending neither
; statement touches a file.  The header is built and read in the number buffer.

BLOCK_HEADER        equ State.numberBuffer
BLOCK_MARK          equ 0FDh
BLOCK_HEADER_SIZE   equ 7

; BSAVE: the file named in the accumulator gets the header (the segment as given) and
; CX bytes from AX:BX, where the segment FFFFh is that of PEEK and POKE.  A short write
; is code 2, DOS's errors are mapped.  The accumulator is emptied.  Changes AX, BX, CX,
; DX.
SaveBlock:
    push es
    mov byte [BLOCK_HEADER], BLOCK_MARK
    mov [BLOCK_HEADER + 1], ax
    mov [BLOCK_HEADER + 3], bx
    mov [BLOCK_HEADER + 5], cx
    mov ah, 3Ch
    call OpenBlockFile
    jc FinishBlockImage
    mov ah, 40h
    call TransferBlockHeader
    jc BlockImageFailed
    mov ax, [BLOCK_HEADER + 1]
    call SetBlockSegment
    mov dx, [BLOCK_HEADER + 3]
    mov cx, [BLOCK_HEADER + 5]
    mov ah, 40h
    jmp short TransferBlockBody

; BLOAD: the file named in the accumulator, read back.  AX = segment, BX = offset; FFFFh
; takes the file's (for the segment, then that of PEEK and POKE when the file's is FFFFh
; too).  A file shorter than its header or its length is code 1, one that does not begin
; with FDh code 10, DOS's errors are mapped.  The accumulator is emptied.  Changes AX,
; BX, CX, DX.
LoadBlock:
    push es
    push ax
    push bx
    mov ah, 3Dh
    call OpenBlockFile
    pop dx
    pop cx
    jc FinishBlockImage
    push cx
    push dx
    mov ah, 3Fh
    call TransferBlockHeader
    pop dx
    pop cx
    jc BlockImageFailed
    cmp byte [BLOCK_HEADER], BLOCK_MARK
    jne .not_image
    xchg ax, cx
    cmp ax, 0FFFFh
    jne .segment_known
    mov ax, [BLOCK_HEADER + 1]
.segment_known:
    call SetBlockSegment
    cmp dx, 0FFFFh
    jne .offset_known
    mov dx, [BLOCK_HEADER + 3]
.offset_known:
    mov cx, [BLOCK_HEADER + 5]
    mov ah, 3Fh
    jmp short TransferBlockBody
.not_image:
    mov al, 10                      ; Disk
    call RecordFileError
    jmp short CloseBlockFile

; The body of SaveBlock and LoadBlock (their stack): AH = 3Fh or 40h, CX bytes at ES:DX
; through handle BX (ImageTransfer); then as BlockImageFailed.  Changes AX, CX, DX.
TransferBlockBody:
    call ImageTransfer
    ; fall through

; The end of SaveBlock and LoadBlock (their stack): CF set records the failure number in
; AL (RecordDosError); then the handle BX is closed, the accumulator emptied, ES taken
; back and the error reported.  Changes AX, CX.
BlockImageFailed:
    jnc CloseBlockFile
    call RecordDosError
; As BlockImageFailed, from the close on.  Changes AX, CX.
CloseBlockFile:
    mov ah, 3Eh
    int 21h
; As BlockImageFailed, from the emptied accumulator on.  Changes CX.
FinishBlockImage:
    mov byte [State.stringAccumulator], 0
    pop es
    jmp ReportFileError

; AH = 3Ch (created with the archive attribute) or 3Dh (opened for reading): the file
; named in the accumulator, with file number 0 for its errors.  BX = the handle, CF
; clear; CF set when an error is pending (nothing done) or DOS refused (its error
; recorded).  Changes AX, CX, DX.
OpenBlockFile:
    mov byte [cs:currentFileNumber], 0
    call FileErrorPending
    jc .done
    call TerminateAccumulator
    mov cx, 20h
    mov al, 0
    int 21h
    xchg bx, ax                     ; XCHG keeps DOS's carry
    jnc .done
    xchg bx, ax
    call RecordDosError
.done:
    ret

; ES = AX, or for FFFFh the segment of PEEK and POKE.  Keeps the other registers.
SetBlockSegment:
    cmp ax, 0FFFFh
    jne .given
    mov ax, [State.dataSegment]
.given:
    mov es, ax
    ret

; AH = 3Fh or 40h: the 7 header bytes of the number buffer through handle BX, as
; ImageTransfer.  Changes AX, CX, DX.
TransferBlockHeader:
    push ds
    pop es
    mov dx, BLOCK_HEADER
    mov cx, BLOCK_HEADER_SIZE
    ; fall through

; AH = 3Fh (read) or 40h (write): CX bytes at ES:DX through handle BX.  CF set and AL =
; the failure number when fewer bytes moved: the DOS error, or for a short transfer FFh
; (read: end of file) or 0 (write: disk full).  Changes AX, DX.
ImageTransfer:
    push ds
    push cx
    push es
    pop ds
    push ax
    int 21h
    pop dx                          ; DH = the function
    pop cx
    pop ds
    jc .done
    cmp ax, cx
    je .done
    mov al, dh
    sub al, 40h                     ; 3Fh: FFh, 40h: 0
    stc
.done:
    ret
