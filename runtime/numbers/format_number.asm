; Numbers as text: FormatFloat (PRINT and STR$ of floating values), PrintFloat and
; FormatInteger.
;
; FormatFloat scales A with the software arithmetic (each step rounded to 53 bits) into
; [10^16, 10^17), takes the integer part and writes its first 16 digits by counting
; subtractions of 10^16 ... 10^1: no rounding of the last digit.  Values of 10^16 or
; more and below 0.1 get the exponent form.  With or without an 8087 the text is the
; same.

; 10^16 down to 10^0: the digits' places, and the factors of the scaling.
PowerTable:
    dq 10000000000000000
    dq 1000000000000000
    dq 100000000000000
    dq 10000000000000
    dq 1000000000000
    dq 100000000000
    dq 10000000000
    dq 1000000000
    dq 100000000
    dq 10000000
    dq 1000000
    dq 100000
    dq 10000
    dq 1000
    dq 100
    dq 10
    dq 1
POWER_16 equ PowerTable
POWER_1 equ PowerTable + 15 * 8

; A: prints its text (FormatFloat) and one blank.  Changes AX, BX, CX, DX, SI, DI, ES
; and A, B.
PrintFloat:
    push ds
    pop es
    mov di, State.numberBuffer
    call FormatFloat
    mov si, State.numberBuffer
    call PrintZeroString
    jmp PrintBlank

; 8087 version of FormatFloat: A's double to the software form, then the same text.
; Changes AX, BX, CX, DX, SI, DI and A, B.
FormatFloat8087:
    push di
    call SoftFromDouble
    pop di
    jmp short SoftFormatFloat
; A, ES:DI = buffer: A's text there, zero-terminated: a blank (zero or positive) or
; '-', up to 16 digits with a '.' where it falls (trailing zeros after it dropped), and
; in the exponent form one digit before the point and E, '-' when negative, the
; exponent.  DI is left on the zero byte.  Changes AX, BX, CX, DX, SI, DI and A, B.
FLOAT_PRIMITIVE FormatFloat
    mov al, ' '
    cmp word [FA + SLOT_EXPONENT], 0
    je .zero
    shl byte [FA + SLOT_SIGN], 1    ; the magnitude from here on
    jnc .positive
    mov al, '-'
.positive:
    stosb
    push bp
    push es
    push di
    xor bp, bp                      ; A x 10^BP is the value
.large:
    cmp word [FA + SLOT_EXPONENT], 3FFFh + 53
    jbe .small                      ; below 2^54
    call CopyFloatAB
    mov di, FA
    mov si, POWER_16
    call LoadPower
    call SoftDivide
    add bp, 16
    jmp short .large
.small:
    cmp word [FA + SLOT_EXPONENT], 3FFFh - 2
    jae .tens                       ; 0.25 or more
    mov si, POWER_16
    call MultiplyByPower
    sub bp, 16
    jmp short .small
.tens:
    mov di, FB
    mov si, POWER_16
    call LoadPower
    call SoftCompare
    jnc .integer
    mov si, POWER_1
    call MultiplyByPower
    dec bp
    jmp short .tens
.integer:                           ; the mantissa as an integer, the fraction dropped
    cmp word [FA + SLOT_EXPONENT], 3FFFh + 63
    jae .placed
    shr word [FA + SLOT_MANTISSA + 6], 1
    rcr word [FA + SLOT_MANTISSA + 4], 1
    rcr word [FA + SLOT_MANTISSA + 2], 1
    rcr word [FA + SLOT_MANTISSA], 1
    inc word [FA + SLOT_EXPONENT]
    jmp short .integer
.placed:
    pop di
    pop es
    lea dx, [bp + 17]               ; digits before the point
    xor bp, bp                      ; no exponent (the exponent form never has 0)
    cmp dx, 16
    jbe .fixed
    dec dx
    mov bp, dx
    mov dx, 1
.fixed:
    mov si, POWER_16
.digit:
    test dl, dl
    jnz .counted
    mov al, '.'
    stosb
.counted:
    dec dx
    mov al, '0' - 1
.subtract:
    inc ax
    call SubtractPower
    jnc .subtract
    stosb
    add si, 8
    cmp si, POWER_1 + 8
    jb .digit
    test dl, dl
    jns .exponent                   ; no point written
.trim:
    dec di
    cmp byte [es:di], '0'
    je .trim
    cmp byte [es:di], '.'
    je .exponent
    inc di
.exponent:
    xchg ax, bp
    pop bp
    test ax, ax
    jz .end
    mov byte [es:di], 'E'
    inc di
    jmp short StoreDecimalText
.zero:
    mov ah, '0'
    stosw
.end:
    mov byte [es:di], 0
    ret

; CS:SI = a PowerTable entry: A = A x that power, in the software arithmetic.  Changes
; AX, BX, CX, DX, SI, DI and B.
MultiplyByPower:
    mov di, FB
    call LoadPower
    jmp SoftMultiply

; DI = a slot, CS:SI = a PowerTable entry: the slot = that power (software form).
; Changes AX, CX, SI, ES.
LoadPower:
    push ds
    pop es
    push di
    xor ax, ax
    mov cx, 16
    rep stosw
    pop di
    mov word [di + SLOT_EXPONENT], 3FFFh + 63
    mov cx, 4
.copy:
    cs lodsw
    mov [di + SLOT_MANTISSA], ax
    inc di
    inc di
    loop .copy
    sub di, 8
.normalise:
    test byte [di + SLOT_MANTISSA + 7], 80h
    jnz .done
    shl word [di + SLOT_MANTISSA], 1
    rcl word [di + SLOT_MANTISSA + 2], 1
    rcl word [di + SLOT_MANTISSA + 4], 1
    rcl word [di + SLOT_MANTISSA + 6], 1
    dec word [di + SLOT_EXPONENT]
    jmp short .normalise
.done:
    ret

; CS:SI = a PowerTable entry, A's mantissa an integer: it is subtracted when it is not
; larger (CF clear); otherwise A stays and CF is set.  Changes BX, CX.
SubtractPower:
    push ax
    push si
    mov bx, FA + SLOT_MANTISSA
    mov cx, 4
    clc
.subtract:
    cs lodsw
    sbb [bx], ax
    inc bx
    inc bx
    loop .subtract
    pop si
    jnc .done
    push si
    mov cl, 4
    sub bx, 8                       ; CF is clear
.addBack:
    cs lodsw
    adc [bx], ax
    inc bx
    inc bx
    loop .addBack
    pop si
    stc
.done:
    pop ax
    ret

; AX = integer: the number-formatting buffer = a blank or '-', the digits, a zero byte.
; Changes AX, BX, CX, DX, DI, ES.
FormatInteger:
    push ds
    pop es
    mov di, State.numberBuffer
    test ax, ax
    js StoreDecimalText
    mov byte [di], ' '
    inc di
; AX = signed number, ES:DI = where it goes: '-' when negative, the decimal digits, a
; zero byte; DI is left on the zero byte.  Changes AX, BX, CX, DX.
StoreDecimalText:
    test ax, ax
    jns .digits
    neg ax                          ; -32768 too: 8000h taken unsigned
    mov byte [es:di], '-'
    inc di
.digits:
    mov bx, 10
    xor cx, cx
.divide:
    xor dx, dx
    div bx
    push dx
    inc cx
    test ax, ax
    jnz .divide
.store:
    pop ax
    add al, '0'
    stosb
    loop .store
    mov [es:di], cl
    ret
