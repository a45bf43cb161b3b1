; WRITE # and READ #: variables moved to and from the current file as the bytes they
; are stored in (integers 2, singles 4, doubles 8), not as text.  One entry per place
; of the variable: the data segment (integers and their arrays), the FloatArea, the
; StringArea, an ArrayArea element (DX = its paragraph).  Numbers take CX = their bytes.
; A string has a field of f bytes (AX; 0 when negative): WRITE # writes its first f
; characters and spaces up to f, READ # reads f bytes and the variable gets the first
; 255 (cut to its slot); a field of 0 bytes moves nothing, so it looks at no file.  After READ # the Ctrl-Z rule of EOF is off (textInputFlag,
; text_input.asm) until the next text input.  Bytes go through the second string buffer, so a read that
; fails (code 1 at the end of the file, or an error pending) leaves the variable as it
; was.

BINARY_SCRATCH equ State.secondStringBuffer + 1    ; 255 bytes
FIELD_CHUNK    equ 255

; WriteBinaryData: CX bytes at SI in the data segment to the current file.  Changes
; AX, BX, CX, DX, SI, DI.
WriteBinaryData:
    mov ax, ds
    jmp short WriteBinary
; WriteBinaryFloat: CX bytes at SI in the FloatArea.  Changes AX, BX, CX, DX, SI, DI.
WriteBinaryFloat:
    mov ax, [State.floatAreaSegment]
    jmp short WriteBinary
; WriteBinaryElement: CX bytes at SI in the element whose paragraph is DX.  Changes AX,
; BX, CX, DX, SI, DI.
WriteBinaryElement:
    call ElementSegment
    ; fall through

; CX bytes at AX:SI to the current file.  Changes AX, BX, CX, DX, SI, DI.
WriteBinary:
    mov di, BINARY_SCRATCH
    push cx
    call FetchBytes
    pop cx
    mov si, BINARY_SCRATCH
    jmp FileWriteBytes

; ReadBinaryData: CX bytes from the current file into SI in the data segment.
; Changes AX, BX, CX, DX, SI, DI, ES.
ReadBinaryData:
    mov ax, ds
    jmp short ReadBinary
; ReadBinaryFloat: CX bytes into SI in the FloatArea.  Changes AX, BX, CX, DX, SI, DI,
; ES.
ReadBinaryFloat:
    mov ax, [State.floatAreaSegment]
    jmp short ReadBinary
; ReadBinaryElement: CX bytes into SI in the element whose paragraph is DX.  Changes AX,
; BX, CX, DX, SI, DI, ES.
ReadBinaryElement:
    call ElementSegment
    ; fall through

; CX bytes from the current file into AX:SI, only when all of them were read.  Changes
; AX, BX, CX, DX, SI, DI, ES.
ReadBinary:
    mov byte [cs:textInputFlag], 0  ; EOF's Ctrl-Z rule is off after binary input
    push ax
    push si
    mov di, BINARY_SCRATCH
    push cx
    call FileReadBytes
    pop cx
    pop di
    pop es
    jc .done
    mov si, BINARY_SCRATCH
    rep movsb
.done:
    ret

; WriteBinaryString: the string at SI in the StringArea in a field of AX bytes.
; Changes AX, BX, CX, DX, SI, DI, ES.
WriteBinaryString:
    mov bx, [State.stringAreaSegment]
    jmp short WriteField
; WriteBinaryStringElement: the string element at SI, paragraph DX, in a field of AX
; bytes.  Changes AX, BX, CX, DX, SI, DI, ES.
WriteBinaryStringElement:
    push ax
    call ElementSegment
    xchg bx, ax
    pop ax
    ; fall through

; The counted string at BX:SI in a field of AX bytes: its characters (at most AX), then
; spaces.  Changes AX, BX, CX, DX, SI, DI, ES.
WriteField:
    cwd                             ; AX = the field's length, 0 when negative
    not dx
    and ax, dx
    push ax
    mov es, bx
    mov cl, [es:si]
    xor ch, ch
    cmp cx, ax
    jbe .fits
    mov cx, ax
.fits:
    inc si
    xchg ax, bx
    mov di, BINARY_SCRATCH
    call FetchBytes
    mov cx, BINARY_SCRATCH + FIELD_CHUNK
    sub cx, di
    mov al, ' '
    rep stosb                       ; (ES = DS after FetchBytes)
    mov di, State.stringAccumulator + 1
    mov cx, FIELD_CHUNK
    rep stosb                       ; the spaces of the field's further chunks
    pop ax
    mov bx, FileWriteBytes
    jmp short TransferField

; ReadBinaryString: a field of AX bytes into the string at SI in the StringArea, cut to
; CL characters.  Changes AX, BX, CX, DX, SI, DI, ES.
ReadBinaryString:
    mov bx, [State.stringAreaSegment]
    jmp short ReadField
; ReadBinaryStringElement: a field of AX bytes into the string element at SI, paragraph
; DX, cut to CL characters.  Changes AX, BX, CX, DX, SI, DI, ES.
ReadBinaryStringElement:
    push ax
    call ElementSegment
    xchg bx, ax
    pop ax
    ; fall through

; A field of AX bytes into the counted string at BX:SI, cut to CL characters.  Changes
; AX, BX, CX, DX, SI, DI, ES.
ReadField:
    mov byte [cs:textInputFlag], 0
    call FileErrorPending
    jc .done
    push bx
    push si
    push cx
    cwd                             ; AX = the field's length, 0 when negative
    not dx
    and ax, dx
    push ax
    mov bx, FileReadBytes
    call TransferField
    pop ax
    pop cx
    pop di
    pop es
    jc .done
    cmp ax, FIELD_CHUNK
    jbe .counted
    mov al, FIELD_CHUNK
.counted:
    mov si, State.secondStringBuffer
    mov [si], al
    jmp StoreCounted
.done:
    ret

; A field of AX bytes moved by the routine at BX (FileWriteBytes or FileReadBytes,
; which take SI or DI): the first 255 at BINARY_SCRATCH, any further ones 255 at a time
; through the accumulator's characters; the accumulator is empty afterwards.  CF set
; when a transfer failed.  Changes AX, CX, SI, DI.
TransferField:
    mov si, BINARY_SCRATCH
.chunk:
    mov cx, FIELD_CHUNK
    cmp ax, cx
    jae .part
    mov cx, ax
.part:
    sub ax, cx
    mov di, si
    push ax
    call bx
    pop ax
    jc .done
    mov si, State.stringAccumulator + 1
    test ax, ax                     ; (CF clear)
    jnz .chunk
.done:
    mov byte [State.stringAccumulator], 0
    ret

; CX bytes from AX:SI to DS:DI.  DI moves past them, ES = DS.  Changes CX, SI.
FetchBytes:
    push ds
    push ds
    pop es
    mov ds, ax
    rep movsb
    pop ds
    ret
