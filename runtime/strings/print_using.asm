; PRINT USING of one number.  The format is edited in a copy in the string accumulator:
; the positions of its format characters go into the UsingDescriptor, the number's
; text (FormatFloat's) fills its "#" positions, rounded at the first digit left over,
; and the "$", the sign and the "*" fill are placed last.

USING_LAST_HASH  equ State.secondResultBuffer     ; the UsingDescriptor: positions in
USING_SIGN       equ USING_LAST_HASH + 2          ; the copy, 0FFFFh when absent
USING_DOLLAR     equ USING_LAST_HASH + 4
USING_STAR       equ USING_LAST_HASH + 6
USING_FIRST_HASH equ USING_LAST_HASH + 8
USING_FIRST_DOT  equ USING_LAST_HASH + 10         ; the format's end when there is none
USING_HASHES     equ USING_LAST_HASH + 12         ; the number of "#"
USING_HASHES_BEFORE_DOT equ USING_LAST_HASH + 14

; A = the number, SI = the counted format string in DS: prints the format with the
; number filled in, or "Error." for an empty format, one without "#", or a number the
; field cannot hold.  Empties the accumulator.  Changes AX BX CX DX SI DI ES, A and B.
PrintUsing:
    cmp byte [si], 0
    je .error
    mov ax, ds
    mov di, State.stringAccumulator
    call CopyCountedTo
    mov bl, [si]
    xor bh, bh
    mov [si + bx + 1], bh           ; a zero byte ends every walk
    mov di, USING_LAST_HASH
    mov ax, 0FFFFh
    mov cx, 6
    rep stosw
    inc ax
    stosw
    stosw
.scan:                              ; the descriptor, in one pass
    inc si
    mov al, [si]
    mov bx, USING_LAST_HASH
    cmp al, '#'
    jne .sign
    mov [bx], si
    inc word [USING_HASHES]
    cmp word [USING_FIRST_DOT], 0FFFFh
    jne .afterDot
    inc word [USING_HASHES_BEFORE_DOT]
.afterDot:
    mov bx, USING_FIRST_HASH
    jmp short .first
.sign:
    inc bx
    inc bx
    cmp al, '+'
    je .last
    cmp al, '-'
    je .last
    inc bx
    inc bx
    cmp al, '$'
    je .last
    inc bx
    inc bx
    cmp al, '*'
    je .last
    mov bx, USING_FIRST_DOT
    test al, al
    jz .first
    cmp al, '.'
    jne .scan
.first:
    cmp word [bx], 0FFFFh
    jne .scanned
.last:
    mov [bx], si
.scanned:
    test al, al
    jnz .scan
    cmp word [USING_HASHES], 0
    je .error
    ; The number's text: CX = b + x, the digit places it needs before the point.
    mov di, State.numberBuffer
    call FormatFloat
    mov cx, di
    mov di, State.numberBuffer
    sub cx, di
    mov al, 'E'
    repne scasb                     ; past the E, or on the zero byte
    mov si, di
    call ParseDecimal
    xchg ax, cx
    mov si, State.numberBuffer
.before:
    inc si
    mov al, [si]
    sub al, '0'
    cmp al, 9
    ja .counted
    inc cx
    jmp short .before
.counted:
    mov dx, [USING_HASHES_BEFORE_DOT]
    sub dx, cx                      ; the padding
    jl .error
    mov si, State.numberBuffer + 1
    mov di, [USING_FIRST_HASH]
    xor bx, bx                      ; BL: a digit placed
.fill:
    mov al, [di]
    cmp al, ','
    jne .hashPlace
    test bl, bl
    jnz .filled
    mov byte [di], ' '
.hashPlace:
    cmp al, '#'
    jne .filled
    test dx, dx
    jz .digit
    dec dx
    mov al, ' '
    cmp di, [USING_FIRST_DOT]
    jb .place
    mov al, '0'
    jmp short .place
.digit:
    call NextDigit
    mov bl, 1
.place:
    mov [di], al
.filled:
    inc di
    cmp di, [USING_LAST_HASH]
    jbe .fill
    test dx, dx
    jnz .edit                       ; the padding's zeros follow: nothing to round
    call NextDigit
    cmp al, '5'
    jb .edit
    mov di, [USING_LAST_HASH]
.carry:
    cmp di, [USING_FIRST_HASH]
    jb .error
    mov al, [di]
    cmp al, ' '
    je .one
    sub al, '0'
    cmp al, 9
    ja .left
    inc byte [di]
    cmp al, 9
    jb .edit
    mov byte [di], '0'
.left:
    dec di
    jmp short .carry
.one:
    mov byte [di], '1'
.edit:                              ; the sign, "$" and "*", from the end leftwards
    mov di, State.stringAccumulator
    mov bl, [di]
    xor bh, bh
    add di, bx
.character:
    cmp di, [USING_SIGN]
    jne .dollar
    mov al, [di]
    cmp al, '-'
    jne .positive
    mov al, ' '
.positive:
    cmp byte [State.numberBuffer], '-'
    jne .signed
    mov al, '-'
.signed:
    mov [di], al
    call .float
.dollar:
    cmp di, [USING_DOLLAR]
    jne .star
    mov al, [di]
    call .float
.star:
    cmp di, [USING_STAR]
    jne .next
    cmp di, [USING_FIRST_HASH]
    ja .next
    mov ax, '**'
    call .spread
.next:
    dec di
    cmp di, State.stringAccumulator
    ja .character
    jmp PrintAccumulator
.error:
    mov byte [State.stringAccumulator], 0
    mov si, usingError
    jmp PrintCodeZeroString

; Before the first "#" the character AL at DI moves right over the blanks after it.
.float:
    cmp di, [USING_FIRST_HASH]
    ja .kept
    mov ah, ' '
; Each blank after DI becomes AL, the place before it AH.
.spread:
    push di
.blank:
    cmp byte [di + 1], ' '
    jne .spread_done
    mov [di], ah
    inc di
    mov [di], al
    jmp short .blank
.spread_done:
    pop di
.kept:
    ret
usingError:
    db "Error.", 0

; SI = the number's text after its sign character: AL = its next digit (a "." is passed
; over), SI past it; "0" when the digits have run out.  Keeps the other registers.
NextDigit:
    lodsb
    cmp al, '.'
    jne .check
    lodsb
.check:
    cmp al, '0'
    jb .none
    cmp al, '9'
    jbe .done
.none:
    dec si
    mov al, '0'
.done:
    ret
