; Appending to the accumulator and copying into the accumulator or the second string
; buffer, from each of the four operand locations.

; The counted string at CS:SI appended to the accumulator.  Changes AX, BX, CX, SI,
; DI, ES.
AppendCode:
    mov ax, cs
    jmp short AppendCounted

; The string variable at SI in the StringArea appended.  Changes AX, BX, CX, SI, DI,
; ES.
AppendStringArea:
    mov ax, [State.stringAreaSegment]
    jmp short AppendCounted

; The array element at SI, paragraph DX in the ArrayArea, appended.  Changes AX, BX,
; CX, SI, DI, ES.
AppendArrayArea:
    call ElementSegment
    jmp short AppendCounted

; The counted string at DS:SI appended.  Changes AX, BX, CX, SI, DI, ES.
AppendData:
    mov ax, ds
    ; fall through

; The counted string at AX:SI appended.  Changes BX, CX, SI, DI, ES.
AppendCounted:
    mov es, ax
    mov cl, [es:si]
    xor ch, ch
    inc si
    ; fall through

; CX characters (at most 255) at AX:SI appended, or none when they do not fit.
; Changes BX, CX, SI, DI, ES.
AppendChars:
    call AccumulatorEnd
    jc .done
    push ds
    mov ds, ax
    call MoveBytes
    pop ds
.done:
    ret

; The counted string at CS:SI copied into the accumulator; SI = the accumulator.
; Changes AX, CX, DI, ES.
CopyCodeToAccumulator:
    mov di, State.stringAccumulator
    jmp short CopyCodeTo

; The counted string at CS:SI copied into the second string buffer; SI = that buffer.
; Changes AX, CX, DI, ES.
CopyCodeToSecond:
    mov di, State.secondStringBuffer
    ; fall through

; The counted string at CS:SI copied to DS:DI; SI = DI.  Changes AX, CX, ES.
CopyCodeTo:
    mov ax, cs
    jmp short CopyCountedTo

; The string variable at SI in the StringArea copied into the accumulator; SI = the
; accumulator.  Changes AX, CX, DI, ES.
CopyStringAreaToAccumulator:
    mov di, State.stringAccumulator
    jmp short CopyStringAreaTo

; The string variable at SI copied into the second string buffer; SI = that buffer.
; Changes AX, CX, DI, ES.
CopyStringAreaToSecond:
    mov di, State.secondStringBuffer
    ; fall through

; The string variable at SI copied to DS:DI; SI = DI.  Changes AX, CX, ES.
CopyStringAreaTo:
    mov ax, [State.stringAreaSegment]
    jmp short CopyCountedTo

; The array element at SI, paragraph DX, copied into the accumulator; SI = the
; accumulator.  Changes AX, CX, DI, ES.
CopyArrayAreaToAccumulator:
    mov di, State.stringAccumulator
    jmp short CopyArrayAreaTo

; The array element at SI, paragraph DX, copied into the second string buffer; SI =
; that buffer.  Changes AX, CX, DI, ES.
CopyArrayAreaToSecond:
    mov di, State.secondStringBuffer
    ; fall through

; The array element at SI, paragraph DX, copied to DS:DI; SI = DI.  Changes AX, CX,
; ES.
CopyArrayAreaTo:
    call ElementSegment
    ; fall through

; The counted string at AX:SI (length byte and characters) copied to DS:DI, which has
; room for 256 bytes; SI = DI.  Changes CX, ES.
CopyCountedTo:
    push di
    push ds
    push ds
    pop es
    mov ds, ax
    call CopyCountedString
    pop ds
    pop si
    ret
