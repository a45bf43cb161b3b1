; Strings: the pieces of LEFT$, RIGHT$, MID$, STRING$ and UCASE$ in brackets, a sum past
; 255 characters dropped, the six relations (-1 or 0), INSTR, LEN, ASC and CHR$, the
; MID$ statement on a variable and an element, stores cut to their slot with the byte
; after the slot shown, appends from each location, and COMMAND$.
; layout: 1476,0,1024,64
%include "console_test.inc"

XVAR equ 0                          ; X$ = "abcdefghij", 256 bytes
AVAR equ 100h                       ; A$, 256 bytes
BVAR equ 200h                       ; B$, 256 bytes
TVAR equ 300h                       ; T$, 11 bytes (a length of 10)
SVAR equ 310h                       ; S$, 6 bytes (a length of 5), then a guard byte
ELEMENT_PARAGRAPH equ 2
ELEMENT equ 4                       ; an element of 6 bytes (a length of 5), then a guard byte

; SI = the counted literal, jumped over.
%macro LIT 1+
    jmp %%after
%%text:
    db %%after - %%text - 1
    db %1
%%after:
    mov si, %%text
%endmacro

; The counted literal stored into the variable at %1 (slot length %2).
%macro LET 3+
    LIT %3
    call CopyCodeToAccumulator
    mov di, %1
    mov cl, %2
    call StoreString
%endmacro

; X$ into the second buffer, AX and BX as given, the routine's piece shown in brackets.
%macro PIECE 3
    mov si, XVAR
    call CopyStringAreaToSecond
    mov ax, %2
    mov bx, %3
    call %1
    call ShowAccumulator
%endmacro

; INSTR(start, text, pattern) printed.
%macro INSTR 3
    LIT %2
    call CopyCodeToSecond
    LIT %3
    call CopyCodeToAccumulator
    mov di, State.secondStringBuffer
    mov ax, %1
    call InString
    call PrintInteger
%endmacro

; The six relations of the variable A$ (left) with the literal (right, copied into the
; second buffer).
%macro RELATIONS 2
    LET AVAR, 255, %1
    LIT %2
    call CopyCodeToSecond
    PRINT %1, "?", %2
    call ShowRelations
%endmacro

TestMain:
    mov es, [State.stringAreaSegment]
    mov byte [es:SVAR + 6], '#'
    mov ax, [State.arrayAreaSegment]
    add ax, ELEMENT_PARAGRAPH
    mov es, ax
    mov byte [es:ELEMENT + 6], '#'
    LET XVAR, 255, "abcdefghij"
    PRINT "LEFT$"
    PIECE AppendLeft, 0, 0
    PIECE AppendLeft, 3, 0
    PIECE AppendLeft, 300, 0
    PIECE AppendLeft, -1, 0
    PRINT "RIGHT$"
    PIECE AppendRight, 3, 0
    PIECE AppendRight, 100, 0
    PIECE AppendRight, 0, 0
    call NewLine

    PRINT "MID$"
    PIECE AppendMid, 0, 5           ; MID$(X$, 5, 0)
    PIECE AppendMid, 2, 0
    PIECE AppendMid, 2, 1
    PIECE AppendMid, 255, 3
    PIECE AppendMid, 5, 10
    PIECE AppendMid, 1, 11
    PIECE AppendMid, 103h, 2        ; the count's low byte
    call NewLine

    PRINT "STRING$"
    mov al, 'A'
    mov bx, 3
    call AppendRepeated
    call ShowAccumulator
    mov al, 'A'
    mov bx, 256
    call AppendRepeated
    call ShowAccumulator
    mov al, 'A'
    mov bx, 257
    call AppendRepeated
    call ShowAccumulator
    PRINT "SPACE$"
    mov al, ' '
    mov bx, 2
    call AppendRepeated
    call ShowAccumulator
    PRINT "UCASE$"
    LIT "abc-XYZ`{@z"
    call CopyCodeToSecond
    call AppendUpperCase
    call ShowAccumulator
    call NewLine

    ; A$ = 200 characters, B$ = 100: A$ = A$ + B$ leaves A$; then 250 + 5 fits, + 1 does not.
    PRINT "sums"
    mov al, 'a'
    mov bx, 200
    call AppendRepeated
    mov di, AVAR
    mov cl, 255
    call StoreString
    mov al, 'b'
    mov bx, 100
    call AppendRepeated
    mov di, BVAR
    mov cl, 255
    call StoreString
    mov si, AVAR
    call CopyStringAreaToAccumulator
    mov si, BVAR
    call AppendStringArea
    mov di, AVAR
    mov cl, 255
    call StoreString
    call ShowLengthOfA
    mov al, 'c'
    mov bx, 250
    call AppendRepeated
    LIT "12345"
    call AppendCode
    LIT "6"
    call AppendCode
    mov di, AVAR
    mov cl, 255
    call StoreString
    call ShowLengthOfA
    mov si, AVAR + 250
    mov ax, [State.stringAreaSegment]
    push ds
    mov ds, ax
    mov byte [si], 5                ; its last five characters as a string of their own
    pop ds
    call AppendStringArea
    call ShowAccumulator
    call NewLine

    RELATIONS "ABC", "ABCD"
    RELATIONS "abc", "ABC"
    call NewLine
    RELATIONS "ABC", "ABC"
    RELATIONS "", "A"
    call NewLine

    PRINT "INSTR"
    INSTR 1, "abcabc", ""
    INSTR 0, "abcabc", "bc"
    INSTR 3, "abcabc", "bc"
    INSTR 6, "abcabc", "c"
    INSTR 7, "abcabc", "c"
    INSTR 1, "ab", "abc"
    PRINT " LEN"
    LIT "abc"
    call CopyCodeToSecond
    call StringLength
    call PrintInteger
    PRINT "ASC"
    LIT ""
    call CopyCodeToSecond
    call StringAscii
    call PrintInteger
    LIT "A"
    call CopyCodeToSecond
    call StringAscii
    call PrintInteger
    PRINT "CHR$"
    mov al, 'B'
    call CharacterString
    call AppendData
    mov al, 'C'
    call CharacterString
    call AppendData
    call ShowAccumulator
    call NewLine

    ; MID$(T$, 2, 3) = "XYZW" and MID$(T$, 6, 3) = "XYZW" on "abcdef"; then on an element.
    PRINT "MID$="
    LET TVAR, 10, "abcdef"
    LIT "XYZW"
    call CopyCodeToAccumulator
    mov di, TVAR
    mov ax, 2
    mov cx, 3
    call AssignPart
    mov si, TVAR
    call ShowVariable
    LET TVAR, 10, "abcdef"
    LIT "XYZW"
    call CopyCodeToAccumulator
    mov di, TVAR
    mov ax, 6
    mov cx, 3
    call AssignPart
    mov si, TVAR
    call ShowVariable
    LIT "abcde"
    call CopyCodeToAccumulator
    mov dx, ELEMENT_PARAGRAPH
    mov di, ELEMENT
    mov cl, 5
    call StoreStringElement
    LIT "XY"
    call CopyCodeToAccumulator
    mov dx, ELEMENT_PARAGRAPH
    mov di, ELEMENT
    mov ax, 5
    mov cx, 255
    call AssignPartElement
    call ShowElement
    call NewLine

    ; Stores into slots of 6 bytes followed by '#': cut to 5 characters.
    PRINT "cut"
    LET SVAR, 5, "0123456789"
    call ShowSlot
    LIT "abcdefgh"
    call CopyCodeToAccumulator
    mov dx, ELEMENT_PARAGRAPH
    mov di, ELEMENT
    mov cl, 5
    call StoreStringElement
    call ShowElement
    LIT "far string"
    mov dx, cs
    mov di, SVAR
    mov cl, 5
    call StoreFarString
    call ShowSlot
    call NewLine

    PRINT "from"
    LIT "lit,"
    call AppendCode
    mov si, SVAR
    call AppendStringArea
    mov dx, ELEMENT_PARAGRAPH
    mov si, ELEMENT
    call AppendArrayArea
    mov si, XVAR
    call CopyStringAreaToSecond
    call AppendData
    call ShowAccumulator
    mov dx, ELEMENT_PARAGRAPH
    mov si, ELEMENT
    call CopyArrayAreaToSecond
    call AppendData
    call ShowAccumulator
    PRINT "COMMAND$"
    call AppendCommandTail
    call ShowAccumulator
    call NewLine
    ret

; The accumulator in brackets, emptied.
ShowAccumulator:
    PRINT "["
    call PrintAccumulator
    PRINT "]"
    ret

; The string variable at SI in brackets.
ShowVariable:
    push si
    PRINT "["
    pop si
    call PrintStringVariable
    PRINT "]"
    ret

; The element at ELEMENT in brackets, and the byte after its slot.
ShowElement:
    PRINT "["
    mov dx, ELEMENT_PARAGRAPH
    mov si, ELEMENT
    call PrintStringElement
    PRINT "]"
    mov ax, [State.arrayAreaSegment]
    add ax, ELEMENT_PARAGRAPH
    mov es, ax
    mov al, [es:ELEMENT + 6]
    jmp PutChar

; S$ in brackets and the byte after its slot.
ShowSlot:
    mov si, SVAR
    call ShowVariable
    mov es, [State.stringAreaSegment]
    mov al, [es:SVAR + 6]
    jmp PutChar

; LEN(A$) printed.
ShowLengthOfA:
    mov si, AVAR
    call CopyStringAreaToSecond
    call StringLength
    jmp PrintInteger

; The six relations of A$ with the second buffer: BL = 2 x (3 x 1 + 0).
ShowRelations:
    mov bp, relations
.next:
    mov di, AVAR
    mov si, State.secondStringBuffer
    mov bl, 6
    call [cs:bp]
    call PrintInteger
    add bp, 2
    cmp bp, relations + 12
    jb .next
    ret
relations:
    dw StringLess, StringEqual, StringLessEqual, StringGreater, StringNotEqual, StringGreaterEqual
