; Reading numbers from text: ParseFloat (VAL, INPUT, READ of floating values) and
; ParseInteger.
;
; ParseFloat collects the digits in a 128-bit integer X (up to the digit that takes it
; past 2^64), then multiplies or divides X by 10 once for each decimal place, keeping
; the 128 bits normalised with the binary exponent in A and a 1 in X's lowest bit for
; any bit lost, and rounds once to 53 bits, to even on an exact tie: A is the double
; nearest to the digits read.  Dividing by 10^16 and multiplying by 10 in the arithmetic
; (rounding each step) would miss that by up to 3 units: .5 would become
; .5000000000000004.  compiler/float_constant.cpp reads the compiler's constants the
; same way, bit for bit.

PARSE_X equ FB                      ; X: 8 words, little-endian, in operand B
PARSE_X_WORDS equ 8
PARSE_X_TOP equ PARSE_X + 2 * PARSE_X_WORDS - 2

; 8087 version of ParseFloat: the same reading, A's double the result.  Changes AX,
; BX, CX, DX, DI, ES and B.
ParseFloat8087:
    call SoftParseFloat
    push si
    call SoftToDouble               ; exact: the result is a double already
    pop si
    ret
; DS:SI = text: A = the number it begins with (0 when there is none), the nearest
; double, and SI on the first character not used.  Blanks before it and an optional
; sign, digits with one `.`, an exponent after E or D; beyond the double range the
; largest double, below it 0.  Changes AX, BX, CX, DX, DI, ES and B.
FLOAT_PRIMITIVE ParseFloat
    push bp
    push ds
    pop es
    mov di, FA
    mov cx, 16 + PARSE_X_WORDS      ; A and X cleared, CX = 0 (the flags below)
    xor ax, ax
    rep stosw
    xor bp, bp                      ; the decimal exponent
    call SkipBlanks
    cmp al, '-'
    jne .plus
    mov byte [FA + SLOT_SIGN], 80h
    jmp short .signed
.plus:
    cmp al, '+'
    jne .zeros
.signed:
    inc si
.zeros:
    lodsb
    cmp al, '0'
    je .zeros
    dec si
.next:                              ; CH bit 0: after the point, bit 1: X past 2^64
    lodsb
    sub al, '0'
    cmp al, 9
    jbe .digit
    cmp al, '.' - '0'
    jne .letter
    or ch, 1
    jmp short .next
.letter:
    or al, 20h                      ; 'D' and 'E' as 'd' and 'e'
    sub al, 'd' - '0'
    cmp al, 'e' - 'd'
    ja .end
    call ParseDecimal
    add bp, ax
    jmp short .scale
.digit:
    test ch, 2
    jnz .dropped
    cbw
    xchg ax, di
    mov bx, 10
    call MultiplyX
    test ch, 1
    jz .whole
    dec bp
.whole:
    mov ax, [PARSE_X + 8]
    or ax, [PARSE_X + 10]
    or ax, [PARSE_X + 12]
    or ax, [PARSE_X + 14]
    jz .next
    or ch, 2
    jmp short .next
.dropped:                           ; past 2^64 a whole digit only raises the exponent
    test ch, 1
    jnz .next
    inc bp
    jmp short .next
.end:
    dec si
.scale:
    mov di, PARSE_X
    mov cx, PARSE_X_WORDS
    xor ax, ax
    repe scasw
    je .zero
    mov word [FA + SLOT_EXPONENT], 3FFFh + 127
    call NormaliseX
.up:
    test bp, bp
    jle .down
    dec bp
    xor di, di
    mov bx, 10
    call MultiplyX
.right:
    test di, di
    jz .multiplied
    shr di, 1
    call ShiftXRight
    jmp short .right
.multiplied:
    cmp word [FA + SLOT_EXPONENT], 4400h
    jb .up
    jmp short .round                ; far beyond the range: the largest double
.down:
    test bp, bp
    jns .round
    inc bp
    mov bx, PARSE_X_TOP
    mov cx, PARSE_X_WORDS
    mov di, 10
    xor dx, dx
.divide:
    mov ax, [bx]
    div di
    mov [bx], ax
    dec bx
    dec bx
    loop .divide
    call NormaliseX
    test dx, dx
    jz .exact
    or byte [PARSE_X], 1
.exact:
    cmp word [FA + SLOT_EXPONENT], 3BF0h
    ja .down                        ; far below the range: 0
.round:                             ; bits 127-75 are the double's 53, bit 74 decides
    mov ax, [PARSE_X + 8]
    test ah, 4
    jz .truncate
    test ax, 0BFFh                  ; more below it, or an odd last bit (tie to even)
    jnz .roundUp
    mov di, PARSE_X
    mov cx, 4
    xor ax, ax
    repe scasw
    je .truncate
.roundUp:
    add word [PARSE_X + 8], 400h
    adc word [PARSE_X + 10], 0
    adc word [PARSE_X + 12], 0
    adc word [PARSE_X + 14], 0
    jnc .truncate
    rcr word [PARSE_X + 14], 1
    inc word [FA + SLOT_EXPONENT]
.truncate:
    and word [PARSE_X + 8], 0F800h
    mov ax, [FA + SLOT_EXPONENT]
    cmp ax, 3FFFh + 1024
    jae .largest
    cmp ax, 3FFFh - 1022
    jb .zero
    push si
    mov si, PARSE_X + 8
    mov di, FA + SLOT_MANTISSA
    mov cx, 4
    rep movsw
    pop si
    pop bp
    ret
.largest:
    mov word [FA + SLOT_EXPONENT], 3FFFh + 1023
    mov di, FA + SLOT_MANTISSA
    mov ax, 0F800h
    stosw
    mov ax, -1
    mov cx, 3
    jmp short .fill
.zero:
    xor ax, ax
    mov di, FA
    mov cx, 16
.fill:
    rep stosw
    pop bp
    ret

; X = X x BX + DI; DI = the 16 bits above the product.  Changes AX, DX.
MultiplyX:
    push cx
    push si
    mov si, PARSE_X
    mov cx, PARSE_X_WORDS
.word:
    lodsw
    mul bx
    add ax, di
    adc dx, 0
    mov [si - 2], ax
    mov di, dx
    loop .word
    pop si
    pop cx
    ret

; X shifted right one bit with CF entering at the top, A's exponent one up; a 1 shifted
; out stays in X's lowest bit.  Changes BX, CX.
ShiftXRight:
    mov bx, PARSE_X_TOP
    mov cx, PARSE_X_WORDS
.word:
    rcr word [bx], 1
    dec bx
    dec bx
    loop .word
    jnc .kept
    or byte [PARSE_X], 1
.kept:
    inc word [FA + SLOT_EXPONENT]
    ret

; X (not 0) shifted left until its top bit is set, A's exponent one down for each bit.
; Changes BX, CX.
NormaliseX:
    test byte [PARSE_X_TOP + 1], 80h ; clears CF: a 0 enters at the bottom
    jnz .done
    mov bx, PARSE_X
    mov cx, PARSE_X_WORDS
.word:
    rcl word [bx], 1
    inc bx
    inc bx
    loop .word
    dec word [FA + SLOT_EXPONENT]
    jmp short NormaliseX
.done:
    ret

; DS:SI = text: AX = the integer it begins with, in 16 bits (0 when there is none):
; blanks, then &X and binary digits, &O and octal, &H or & and hexadecimal (high bits
; are lost), or a decimal number as ParseDecimal reads it; blanks after it skipped.
; SI is left on the first character not used.  Changes BX, CX, DX.
ParseInteger:
    call SkipBlanks
    cmp al, '&'
    jne ParseDecimal
    inc si
    mov al, [si]
    or al, 20h
    mov cl, 1
    cmp al, 'x'
    je .letter
    mov cl, 3
    cmp al, 'o'
    je .letter
    mov cl, 4
    cmp al, 'h'
    jne .digits
.letter:
    inc si
.digits:
    mov dl, 1
    shl dl, cl                      ; the radix
    xor bx, bx
.next:
    lodsb
    sub al, '0'
    cmp al, 9
    jbe .value
    or al, 20h                      ; 'A'-'F' as 'a'-'f'
    sub al, 'a' - '0'
    cmp al, 5
    ja .end
    add al, 10
.value:
    cmp al, dl
    jae .end
    shl bx, cl
    or bl, al
    jmp short .next
.end:
    dec si
    call SkipBlanks
    xchg ax, bx
    ret

; DS:SI = text: AX = the decimal number it begins with, in 16 bits without an overflow
; check (0 when there is none): blanks, an optional sign, digits with blanks between
; them, blanks after them.  SI is left on the first character not used.  Changes BX,
; DX.
ParseDecimal:
    call SkipBlanks
    xor bx, bx
    mov dl, al                      ; '-' for a negative number
    cmp al, '-'
    je .sign
    cmp al, '+'
    jne .next
.sign:
    inc si
.next:
    lodsb
    cmp al, ' '
    je .next
    sub al, '0'
    cmp al, 9
    ja .end
    cbw
    shl bx, 1
    add ax, bx
    shl bx, 1
    shl bx, 1
    add bx, ax                      ; 10 x value + digit
    jmp short .next
.end:
    dec si
    xchg ax, bx
    cmp dl, '-'
    jne .done
    neg ax
.done:
    ret

; DS:SI = text: SI moved past blanks, AL = the character there.  Keeps the other
; registers.
SkipBlanks:
    lodsb
    cmp al, ' '
    je SkipBlanks
    dec si
    ret
