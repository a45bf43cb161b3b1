; Numbers as strings and back: STR$, the fixed-width radix functions HEX$ OCT$ BIN$
; UNS$, VAL, and the binary packings MKI$ MKB$ CVI CVB.  Results are counted strings in
; the function result buffers, used in turn.

; STR$: A = the number -> SI = the formatter's text (sign character first) as a counted
; string in a result buffer.  Changes AX BX CX DX DI ES, A and B.
StringOfNumber:
    call NextResultBuffer
    push si
    push ds
    pop es
    lea di, [si + 1]
    call FormatFloat
    pop si
    xchg ax, di                     ; the zero byte after the text
    sub ax, si
    dec ax
    mov [si], al
    ret

; HEX$: AX = the value -> SI = its 4 hexadecimal digits in a result buffer.  Changes AX
; BX CX DX DI.
HexString:
    mov cx, 16 << 8 | 4
    jmp short RadixString
; OCT$: AX = the value -> SI = its 6 octal digits in a result buffer.  Changes AX BX CX
; DX DI.
OctString:
    mov cx, 8 << 8 | 6
    jmp short RadixString
; BIN$: AX = the value -> SI = its 16 binary digits in a result buffer.  Changes AX BX
; CX DX DI.
BinString:
    mov cx, 2 << 8 | 16
    jmp short RadixString
; UNS$: AX = the value -> SI = its 5 unsigned decimal digits in a result buffer.
; Changes AX BX CX DX DI.
UnsignedString:
    mov cx, 10 << 8 | 5
; AX = the value taken as 16 unsigned bits, CH = the radix, CL = the digits: SI = that
; many digits (leading zeros kept, A-F upper case) in a result buffer.  Changes AX BX
; CX DX DI.
RadixString:
    call NextResultBuffer
    mov bl, ch
    xor bh, bh
    xor ch, ch
    mov [si], cl
    mov di, si
    add di, cx                      ; digits from the last one leftwards
.digit:
    xor dx, dx
    div bx
    add dl, '0'
    cmp dl, '9'
    jbe .place
    add dl, 'A' - '9' - 1
.place:
    mov [di], dl
    dec di
    loop .digit
    ret

; VAL: SI = a counted string in DS -> A = its value: an "&" radix form after leading
; blanks is read as an integer, anything else as a floating number (0 when none).  A
; zero byte is written after the string's last character (every string buffer has
; room for it) to end the text.  Changes AX BX CX DX SI DI ES and B.
ValueOfString:
    mov bl, [si]
    xor bh, bh
    inc si
    mov [si + bx], bh
    call SkipBlanks
    mov bx, ParseFloat
    cmp al, '&'
    jne .read
    call ParseInteger
    mov bx, IntegerToFloat
.read:
    jmp bx

; MKI$: AX -> SI = the 2-character string of its low and high byte in a result buffer.
; Keeps the other registers.
MakeIntegerString:
    call NextResultBuffer
    mov byte [si], 2
    mov [si + 1], ax
    ret

; MKB$: A -> SI = the 8-character string of its double (rounded to nearest as a store
; rounds it) in a result buffer.  Changes AX BX CX DX DI ES.
MakeDoubleString:
    call NextResultBuffer
    mov byte [si], 8
    push si
    lea di, [si + 1]
    mov bx, StoreDouble
    mov dx, ds
    call AccessInSegment
    pop si
    ret

; CVI: SI = a counted string in DS -> AX: 0 for an empty string, the byte for one
; character, else the first two bytes as a little-endian word.  Keeps the other
; registers.
IntegerOfString:
    xor ax, ax
    cmp byte [si], 1
    jb .done
    mov ax, [si + 1]
    ja .done
    mov ah, 0
.done:
    ret

; CVB: SI = a counted string in DS -> A: its bytes as a single for 4 characters, as a
; double for 8, 0 for any other length.  Changes AX BX CX DX SI DI ES.
DoubleOfString:
    lodsb
    mov bx, LoadSingle
    cmp al, 4
    je .load
    mov bx, LoadDouble
    cmp al, 8
    jne .zero
.load:
    xchg ax, si
    mov dx, ds
    jmp AccessInSegment
.zero:
    jmp LoadZero
