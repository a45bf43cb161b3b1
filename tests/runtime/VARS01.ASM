; VARPTR and SWAP outside the data segment.  Each VARPTR entry's result is shown as the
; offset and the segment's distance from the data segment (both hex): offsets within
; 64 KB of the data segment are made relative to it, an element further up keeps its own
; segment.  Then each exchange of SWAP on marked bytes: exactly the kind's bytes change
; places (singles 4, doubles 8, strings the longer one and its length byte).
; layout: 1476,64,512,4352
%include "console_test.inc"

VARIABLE equ State.size + 4 * Fcb.size

; VARPTR: entry, AX, DX.
%macro ADDRESS 3
    mov ax, %2
    mov dx, %3
    call VariableAddress%1
    call ShowAddress
%endmacro

; Bytes at paragraph, offset of the area whose segment the State field holds.
%macro MARK 4+
    mov ax, [State.%1AreaSegment]
    add ax, %2
    mov es, ax
    mov di, %3
    call MarkBytes
    db %%end - %%text
%%text:
    db %4
%%end:
%endmacro

; Shows count bytes at paragraph, offset of the area, in brackets.
%macro SHOW 4
    mov ax, [State.%1AreaSegment]
    add ax, %2
    mov es, ax
    mov si, %3
    mov cx, %4
    call ShowBytes
%endmacro

TestMain:
    PRINT "VARPTR: offset, segment - data segment", 13, 10
    ADDRESS LowData, VARIABLE, 0
    ADDRESS Float, 10h, 0
    ADDRESS String, 101h, 0
    ADDRESS Array, 8, 2
    ADDRESS Array, 0, 0F7Eh              ; ends 1 paragraph below 64 KB
    ADDRESS Array, 1, 0F7Eh              ; ends at 64 KB
    ADDRESS Array, 123h, 1080h
    call NewLine

    PRINT "SWAP", 13, 10
    MARK float, 0, 0, "ABCDEFGH|"
    MARK float, 0, 10h, "abcdefgh|"
    mov si, 0
    mov ax, 10h
    call ExchangeSingles
    SHOW float, 0, 0, 9
    SHOW float, 0, 10h, 9
    mov si, 10h
    mov ax, 0
    call ExchangeDoubles
    SHOW float, 0, 0, 9
    SHOW float, 0, 10h, 9
    call NewLine
    MARK array, 1, 0, "ABCDEFGH|"
    MARK array, 1001h, 2, "abcdefgh|"
    mov si, 0
    mov ax, 2
    mov bx, 1
    mov dx, 1001h
    call ExchangeSingleElements
    SHOW array, 1, 0, 9
    SHOW array, 1001h, 2, 9
    mov si, 2
    mov ax, 0
    mov bx, 1001h
    mov dx, 1
    call ExchangeDoubleElements
    SHOW array, 1, 0, 9
    SHOW array, 1001h, 2, 9
    call NewLine
    MARK string, 0, 0, 3, "abc--|"
    MARK string, 0, 100h, 5, "VWXYZ|"
    mov si, 0
    mov ax, 100h
    call ExchangeStrings
    SHOW string, 0, 0, 7
    SHOW string, 0, 100h, 7
    MARK array, 10F0h, 10h, 1, "1----|"
    MARK array, 3, 0, 4, "four-|"
    mov si, 10h
    mov ax, 0
    mov bx, 10F0h
    mov dx, 3
    call ExchangeStringElements
    SHOW array, 10F0h, 10h, 7
    SHOW array, 3, 0, 7
    ret

; AX = the offset, State.varSegment the segment: both in hex.
ShowAddress:
    call ShowHex
    mov al, ','
    call PutChar
    mov ax, [State.varSegment]
    mov bx, ds
    sub ax, bx
    call ShowHex
    mov al, ' '
    jmp PutChar

; AX as four hex digits.
ShowHex:
    mov cx, 4
.digit:
    push cx
    mov cl, 4
    rol ax, cl
    push ax
    and al, 0Fh
    add al, '0'
    cmp al, '9'
    jbe .print
    add al, 'A' - '9' - 1
.print:
    call PutChar
    pop ax
    pop cx
    loop .digit
    ret

; The counted bytes after the call to ES:DI.
MarkBytes:
    pop si
    cs lodsb
    mov cl, al
    xor ch, ch
.copy:
    cs lodsb
    stosb
    loop .copy
    push ds
    pop es
    push si
    ret

; CX bytes from ES:SI in brackets (a length byte below 20h as a digit).
ShowBytes:
    mov al, '['
    call PutChar
.next:
    mov al, [es:si]
    inc si
    cmp al, 20h
    jae .print
    add al, '0'
.print:
    call PutChar
    loop .next
    push ds
    pop es
    PRINT "] "
    ret
