; RUN n: the program writes two chain files (a ChainHeader and the bytes of a program
; assembled for 6135h), opens the first on file number 1 and runs it.  Program A is
; shorter, so its areas lie lower; it gives its variables, areas and INDEX$ list values
; and runs program B from file number 2.  B is longer with other area sizes, so
; everything moves up; it shows what it kept: the integer variables, the FloatArea's
; and the StringArea's first bytes, an array element above 64 KB, the INDEX$ list,
; and that file number 2 was closed.
%include "console_test.inc"
%include "chain_test.inc"

; A chain file: its name, its ChainHeader's label and the section of its program.
%macro WRITE_CHAIN 3
    OPEN Output, 1, %1
    mov si, %2
    mov cx, CHAIN_HEADER_SIZE
    call WriteCodeBytes
    mov si, section.%3.start
    mov cx, %{3}End - %3
    call WriteCodeBytes
    CLOSE 1
%endmacro

; The ChainHeader of the program from label %1 to %{1}End with MainEntry %{1}Main and the
; areas: LowDataSegment, FloatArea, StringArea (bytes), ArrayArea (paragraphs).
%macro CHAIN_HEADER 5
    db 40h, 04h, 08h, 4
    dw CODE_START
    dw (CODE_START + (%{1}End - %1) + 15) / 16
    dw ((%2) + 15) / 16 + ((%3) + 15) / 16 + ((%4) + 15) / 16 + (%5)
    dw %2, %3, %4
    dw %{1}End - %1
    dw %{1}Main
%endmacro
CHAIN_HEADER_SIZE equ 20

VARIABLES   equ State.size + 4 * Fcb.size   ; the first integer variable
ELEMENT     equ 1050h                       ; an element's paragraph, above 64 KB

TestMain:
    PRINT "the first program", 13, 10
    WRITE_CHAIN "CHAIN01A.CHN", HeaderA, ChainA
    WRITE_CHAIN "chain01b.chn", HeaderB, ChainB
    OPEN Input, 1, "CHAIN01A.CHN"
    mov al, 1
    jmp ChainProgram

HeaderA:
    CHAIN_HEADER ChainA, VARIABLES + 16, 20h, 100h, 1100h
HeaderB:
    CHAIN_HEADER ChainB, VARIABLES + 4, 10h, 100h, 1080h

; ---- program A -------------------------------------------------------------------------
section ChainA follows=.text vstart=CODE_START
ChainA:
    dw 0FF00h
ChainAMain:
    call ChainASay
    db 19, "chained program A", 13, 10
    mov word [VARIABLES], 1234
    mov word [VARIABLES + 2], -5
    mov es, [State.floatAreaSegment]
    xor di, di
    mov si, .floating
    call ChainACopy
    mov es, [State.stringAreaSegment]
    xor di, di
    mov si, .string
    call ChainACopy
    mov ax, [State.arrayAreaSegment]
    add ax, ELEMENT
    mov es, ax
    mov di, 3
    mov si, .element
    call ChainACopy
    mov es, [State.indexAreaSegment]
    xor di, di
    mov si, .index
    call ChainACopy
    mov word [State.indexBytesUsed], 6
    mov word [State.indexCount], 1
    push ds
    pop es
    mov al, 2
    call SelectFile
    mov di, State.stringAccumulator
    mov si, .name
    call ChainACopy
    mov ax, 40h
    call OpenInput
    call ReportFileError
    mov al, 2
    jmp ChainProgram
.floating:
    db 8, "FLOATING"
.string:
    db 14, 13, "common string"
.element:
    db 7, "ELEMENT"
.index:
    db 6, 5, "INDEX"
.name:
    db 13, 12, "CHAIN01B.CHN"

; The counted string at CS:SI without its length byte to ES:DI.
ChainACopy:
    cs lodsb
    mov cl, al
    xor ch, ch
.copy:
    cs lodsb
    stosb
    loop .copy
    ret

; Prints the counted string after the call.
ChainASay:
    pop si
    call PrintCodeCountedString
    push si
    ret
ChainAEnd:

; ---- program B -------------------------------------------------------------------------
section ChainB follows=ChainA vstart=CODE_START
ChainB:
    dw 0FF00h
ChainBMain:
    call ChainBSay
    db 19, "chained program B", 13, 10
    mov ax, [VARIABLES]
    call PrintInteger
    mov ax, [VARIABLES + 2]
    call PrintInteger
    call NewLine
    mov es, [State.floatAreaSegment]
    xor si, si
    mov cx, 8
    call ChainBShow
    mov es, [State.stringAreaSegment]
    xor si, si
    mov cl, [es:si]
    xor ch, ch
    inc si
    call ChainBShow
    mov ax, [State.arrayAreaSegment]
    add ax, ELEMENT
    mov es, ax
    mov si, 3
    mov cx, 7
    call ChainBShow
    mov es, [State.indexAreaSegment]
    mov si, 1
    mov cx, 5
    call ChainBShow
    mov ax, [State.indexBytesUsed]
    call PrintInteger
    mov ax, [State.indexCount]
    call PrintInteger
    call NewLine
    call ChainBSay
    db 9, "file 2 is"
    mov al, [State.firstFileControlBlock + Fcb.size + Fcb.status]
    xor ah, ah
    call PrintInteger
    call NewLine
    mov ax, 44
    jmp EndWithExitCode

; CX characters from ES:SI, then a new line.
ChainBShow:
    mov al, [es:si]
    inc si
    call PutChar
    loop ChainBShow
    jmp NewLine

ChainBSay:
    pop si
    call PrintCodeCountedString
    push si
    ret
    times 800h db 90h               ; longer than program A: B's areas lie higher
ChainBEnd:
