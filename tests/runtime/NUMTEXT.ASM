; Number text: decimal texts read with ParseFloat and printed with PrintFloat (what
; follows the number in brackets), a single and quotients stored as doubles, integers
; read with ParseInteger and written by FormatInteger.  The same screen comes with and
; without an 8087.
; layout: 1476,64,0,0
%include "console_test.inc"

; Reads the text with ParseFloat and prints it: text=number [rest].
%macro READ_FLOAT 1
    call ReadFloatInline
    db %1, 0
%endmacro

; Reads the text with ParseFloat and prints the number alone.
%macro SHOW_FLOAT 1
    call ShowFloatInline
    db %1, 0
%endmacro

; Reads the text with ParseInteger and prints it with PrintInteger.
%macro READ_INTEGER 1
    call ReadIntegerInline
    db %1, 0
%endmacro

TestMain:
    READ_FLOAT "0"
    READ_FLOAT "-3"
    READ_FLOAT ".5"
    READ_FLOAT "2.5"
    READ_FLOAT "1234.5"
    READ_FLOAT "-.25"
    READ_FLOAT ".05"
    READ_FLOAT "1E20"
    READ_FLOAT ".1"
    READ_FLOAT "1E15"
    READ_FLOAT "1e16"
    READ_FLOAT ".01"
    READ_FLOAT "1.7976931348623157D308"
    READ_FLOAT "1e-300"
    READ_FLOAT "123456789012345678901234"
    READ_FLOAT "-1E400"
    READ_FLOAT "  12.5E1xyz"
    READ_FLOAT "1 2"
    READ_FLOAT "abc"

    SHOW_FLOAT ".75"                    ; digits cut, never rounded
    SHOW_FLOAT "999999999999999.9"
    SHOW_FLOAT ".09999999999999999"
    SHOW_FLOAT "1E100"
    SHOW_FLOAT "-1E-100"
    call NewLine

    PRINT "single .1="                  ; the single nearest to .1, 3DCCCCCDh
    mov es, [State.floatAreaSegment]
    mov word [es:0], 0CCCDh
    mov word [es:2], 3DCCh
    push ds
    pop es
    mov ax, 0
    call LoadSingle
    call PrintFloat
    call NewLine

    PRINT "1/3="
    mov bx, 3
    call PrintQuotient
    PRINT "2/3="
    mov bx, 3
    mov ax, 2
    call PrintQuotientOf
    call NewLine

    READ_INTEGER "&HFF"
    READ_INTEGER "&x101"
    READ_INTEGER "&o17"
    READ_INTEGER "-32768"
    READ_INTEGER " 1 2 3"
    READ_INTEGER "70000"
    call NewLine
    mov ax, -32768
    call ShowFormatted
    mov ax, 0
    call ShowFormatted
    mov ax, 12345
    call ShowFormatted
    ret

; 1 / BX in a double, printed.
PrintQuotient:
    mov ax, 1
; AX / BX in a double, printed.
PrintQuotientOf:
    mov bp, bx
    call IntegerToFloat
    call PushFloat
    mov ax, bp
    call IntegerToFloat
    call PopFloatB
    call FloatDivide
    mov di, 8
    call StoreDouble
    mov ax, 8
    call LoadDouble
    jmp PrintFloat

ReadFloatInline:
    call CopyInline
    push si
    mov si, State.secondStringBuffer
    call PrintZeroString
    mov al, '='
    call PutChar
    call ReadBuffer
    push si
    call PrintFloat
    mov al, '['
    call PutChar
    pop si
    call PrintZeroString
    mov al, ']'
    call PutChar
    call NewLine
    ret

ShowFloatInline:
    call CopyInline
    push si
    call ReadBuffer
    jmp PrintFloat

; ParseFloat of the second string buffer; SI where it stopped.
ReadBuffer:
    mov si, State.secondStringBuffer
    jmp ParseFloat

ReadIntegerInline:
    call CopyInline
    push si
    mov si, State.secondStringBuffer
    call ParseInteger
    call PrintInteger
    ret

; AX through FormatInteger, the number buffer in brackets.
ShowFormatted:
    call FormatInteger
    mov al, '['
    call PutChar
    mov si, State.numberBuffer
    call PrintZeroString
    mov al, ']'
    jmp PutChar

; The zero-terminated text after the caller's call into the second string buffer; SI =
; the caller's return address past it.
CopyInline:
    pop bx
    pop si
    mov di, State.secondStringBuffer
    call CopyText
    jmp bx

; CS:SI zero-terminated to DS:DI.
CopyText:
    cs lodsb
    mov [di], al
    inc di
    test al, al
    jnz CopyText
    ret
