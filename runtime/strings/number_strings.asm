; Numbers as strings and back: STR$, the fixed-width radix functions HEX$ OCT$ BIN$
; UNS$, VAL, and the binary packings MKI$ MKB$ CVI CVB.  Results are counted strings in
; the function result buffers, used in turn.

; STR$: A = the number -> SI = the formatter's text (sign character first) as a counted
; string in a result buffer.  Changes AX BX CX DX DI ES, A and B.
StringOfNumber:
    ret

; HEX$, OCT$, BIN$, UNS$: AX = the value, taken as 16 unsigned bits -> SI = its 4, 6,
; 16 or 5 digits, leading zeros kept, as a counted string in a result buffer.
; Changes AX BX CX DX DI.
HexString:
OctString:
BinString:
UnsignedString:
    ret

; VAL: SI = a counted string in DS -> A = its value: an "&" radix form after leading
; spaces is read as an integer, anything else as a floating number (0 when none).
; Changes AX BX CX DX SI DI ES and B.
ValueOfString:
    ret

; MKI$: AX -> SI = the 2-character string of its low and high byte in a result buffer.
; Changes AX BX.
MakeIntegerString:
    ret

; MKB$: A -> SI = the 8-character string of its double in a result buffer.
; Changes AX BX CX DX DI.
MakeDoubleString:
    ret

; CVI: SI = a counted string in DS -> AX: 0 for an empty string, the byte for one
; character, else the first two bytes as a little-endian word.  Keeps the other registers.
IntegerOfString:
    ret

; CVB: SI = a counted string in DS -> A: a single for 4 characters, a double for 8, 0 for
; any other length.  Changes AX BX CX DX SI DI.
DoubleOfString:
    ret
