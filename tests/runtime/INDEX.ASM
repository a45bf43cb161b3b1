; The INDEX$ list: after each assign (=), insert (I) and delete (D) the count, the bytes in
; use and the elements in brackets; a "guard ok" says the 16 bytes after the area are as
; they were.  The area is cut to 40 bytes so that the limits lie near.  Then INDEXF from
; several starts and the free space.
%include "console_test.inc"

CAPACITY equ 40

; The accumulator from the counted text that follows.
%macro ACC 1+
    call SetAccumulator
    db %%end - %%text
%%text:
    db %1
%%end:
%endmacro

; INDEX$ operation %1 with n = %2 and the accumulator %3, then the list shown.
%macro OP 3+
    PRINT %3, " "
    ACC %3
    mov ax, %2
    call Index%1
    call ShowList
%endmacro

; INDEXF(key %2, start %1) shown.
%macro FIND 2+
    ACC %2
    mov ax, %1
    call IndexFind
    call PrintInteger
%endmacro

TestMain:
    mov word [State.indexAreaSize], CAPACITY
    mov es, [State.indexAreaSegment]
    mov di, CAPACITY
    mov cx, 16
    mov al, 0EEh
    rep stosb
    push ds
    pop es
    PRINT "=5 "
    OP Assign, 5, "text"
    PRINT "=1 "
    OP Assign, 1, "grown"
    PRINT "=5 "
    OP Assign, 5, "t"
    PRINT "I0 "
    OP Insert, 0, "first"
    PRINT "I3 "
    OP Insert, 3, "mid"
    PRINT "D1 "
    OP Delete, 1, ""
    PRINT "D9 "
    OP Delete, 9, ""
    PRINT "I8 "
    OP Insert, 8, "past"
    PRINT "=0 "
    OP Assign, 0, "too long for the rest"
    PRINT "I2 "
    OP Insert, 2, "no room for this"
    PRINT "=14 "
    OP Assign, 14, ""
    PRINT "=-1 "
    OP Assign, -1, "x"
    PRINT "=0 "
    OP Assign, 0, "fills it"
    PRINT "I0 "
    OP Insert, 0, "abc"
    PRINT "I0 "
    OP Insert, 0, ""
    PRINT "D0 "
    OP Delete, 0, ""
    PRINT "D8 "
    OP Delete, 8, ""
    call NewLine
    PRINT "INDEXF:"
    FIND 0, "gr"
    FIND 0, "t"
    FIND 5, "t"
    FIND 6, "t"
    FIND 0, "grownup"
    FIND 0, ""
    FIND -1, "t"
    FIND 0, "mid"
    call NewLine
    PRINT "free:"
    call IndexFree
    call PrintInteger
    call NewLine
    ret

; The counted text after the call into the accumulator.
SetAccumulator:
    pop si
    mov di, State.stringAccumulator
    cs lodsb
    stosb
    mov cl, al
    xor ch, ch
.copy:
    jcxz .done
    cs lodsb
    stosb
    loop .copy
.done:
    push si
    ret

; Count, bytes in use, each element through INDEX$(n) and the guard bytes.
ShowList:
    mov ax, [State.indexCount]
    call PrintInteger
    mov ax, [State.indexBytesUsed]
    call PrintInteger
    xor ax, ax
.element:
    cmp ax, [State.indexCount]
    jae .guard
    push ax
    call IndexElement
    mov al, '['
    call PutChar
    call PrintCountedString
    mov al, ']'
    call PutChar
    pop ax
    inc ax
    jmp short .element
.guard:
    mov es, [State.indexAreaSegment]
    mov di, CAPACITY
    mov cx, 16
    mov al, 0EEh
    repe scasb
    push ds
    pop es
    jne .spoilt
    PRINT " guard ok", 13, 10
    ret
.spoilt:
    PRINT " GUARD SPOILT", 13, 10
    ret
