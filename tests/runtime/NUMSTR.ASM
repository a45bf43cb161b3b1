; Numbers as strings: STR$, HEX$ OCT$ BIN$ UNS$, VAL, MKI$ CVI MKB$ CVB, and PRINT USING
; of one number, each result in brackets.  The same screen comes with and without an
; 8087.
%include "float_test.inc"

; SI = the counted string %1 in the code segment.
%macro TEXT 0-1+
    jmp short %%after
%%text:
    db %%end - %%text - 1
%if %0 > 0
    db %1
%endif
%%end:
%%after:
    mov si, %%text
%endmacro

; STR$ of the double %1.
%macro STR 1
    LOAD %1
    call StringOfNumber
    call ShowString
%endmacro

; The radix function %1 of AX = %2.
%macro RADIX 2
    mov ax, %2
    call %1
    call ShowString
%endmacro

; VAL of the text %1 (a counted string in the second string buffer), printed.
%macro VAL 0-1+
    TEXT %1
    call CopyCodeToSecond
    call ValueOfString
    call PrintFloat
%endmacro

; CVI of the text %1 (a counted string in the second string buffer), printed.
%macro CVI 0-1+
    TEXT %1
    call CopyCodeToSecond
    call IntegerOfString
    call PrintInteger
%endmacro

; CVI(MKI$(%1)), printed.
%macro CVI_MKI 1
    mov ax, %1
    call MakeIntegerString
    call IntegerOfString
    call PrintInteger
%endmacro

; CVB of the text %1, printed.
%macro CVB 0-1+
    TEXT %1
    call CopyCodeToSecond
    call DoubleOfString
    call PrintFloat
%endmacro

; PRINT USING the format %1 (copied into the accumulator) with the double %2.
%macro USING 2
    LOAD %2
    TEXT %1
    call CopyCodeToAccumulator
    call ShowUsing
%endmacro

TestMain:
    STR 10.0
    STR 1e15
    STR 1e16
    STR 0.01
    STR -0.25
    STR 0.0
    STR 1234.5
    call NewLine

    RADIX HexString, -1
    RADIX OctString, 8
    RADIX BinString, 5
    RADIX UnsignedString, -1
    RADIX UnsignedString, 7
    RADIX HexString, 0A0Fh
    RADIX OctString, 8000h
    RADIX BinString, 8001h
    call NewLine
    RADIX UnsignedString, 0

    VAL "&HFF"
    VAL "&X101"
    VAL "  12.5E1xyz"
    VAL "abc"
    VAL "1 2"
    VAL " &o17"
    VAL "&1f"
    VAL "-2.5e-1"
    VAL
    TEXT "1234"                         ; cut to "12": the digits after its length are not read
    call CopyCodeToSecond
    mov byte [si], 2
    call ValueOfString
    call PrintFloat
    call NewLine

    CVI_MKI -32768
    CVI_MKI -1
    CVI_MKI 0
    CVI_MKI 12345
    CVI
    CVI "A"
    CVI 1, 2, 3
    call NewLine

    LOAD 1.5                            ; MKB$ bytes, as words from the last
    call MakeDoubleString
    call ShowWords
    LOAD -0.1
    call MakeDoubleString
    call DoubleOfString
    call PrintFloat
    LOAD 1e300
    call MakeDoubleString
    call DoubleOfString
    call PrintFloat
    CVB "abc"
    CVB 0, 0, 0C0h, 3Fh               ; the single 1.5
    CVB
    CVB "abcdefghi"
    call NewLine

    LOAD 1.0                            ; the two result buffers in turn
    call StringOfNumber
    push si
    LOAD 2.0
    call StringOfNumber
    pop bx
    push si
    mov si, bx
    call ShowString
    pop si
    call ShowString
    call NewLine

    USING "###.##", 3.14159
    USING "###.##", 2.999
    USING "###.##", 1234.0
    USING "###.##", 999.999
    USING "$####.##", 12.5
    USING "**##.##", 1.5
    call NewLine
    USING "-##.#", -1.25
    USING "-##.#", 1.25
    USING "##.#-", -1.25
    USING "+###", 5.0
    USING "+###", -5.0
    USING "###", -5.0
    USING "###+", 5.0
    USING "", 1.0
    USING "abc", 1.0
    call NewLine
    USING "#,###.##", 1234.5
    USING "#,###", 12.0
    USING "##.##", 0.05
    USING "#.#", 0.06
    USING "#.#", 0.006
    USING "####", 999.5
    USING "$###", 999.5
    USING "##", 0.0
    call NewLine
    USING "Total: ###.# units", 42.25
    USING "*$###.##", 1.5
    USING "######################", 1e20
    USING "##", 1e20
    USING ".##", 0.125
    USING "##", 0.5
    call NewLine
    LOAD 7.0                            ; a format in the second string buffer
    TEXT "<###>"
    call CopyCodeToSecond
    call ShowUsing
    mov al, [State.stringAccumulator]   ; emptied
    cbw
    call PrintInteger
    ret

; PRINT USING of A with the format at SI, in brackets.
ShowUsing:
    mov al, '['
    call PutChar
    call PrintUsing
    mov al, ']'
    jmp PutChar

; The counted string at SI, in brackets.
ShowString:
    mov al, '['
    call PutChar
    call PrintCountedString
    mov al, ']'
    jmp PutChar

; The four words of the 8-character string at SI in hex, the last first.
ShowWords:
    add si, 7
    mov cx, 4
.word:
    push cx
    push si
    mov ax, [si]
    call ShowHex
    pop si
    dec si
    dec si
    pop cx
    loop .word
    mov al, ' '
    jmp PutChar
