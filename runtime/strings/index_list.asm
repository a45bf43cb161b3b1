; The INDEX$ list: counted strings packed from offset 0 of the IndexArea, numbered from 0.
; State.indexCount elements take State.indexBytesUsed bytes of State.indexAreaSize.

; INDEX$(n): AX = n.  SI = the second string buffer holding a copy of element n, empty when
; n is not below the count.  Changes AX, BX, CX, DX, DI, ES.
IndexElement:
    ret

; INDEXF: the key in the accumulator, AX = the first element to search.  AX = the number of
; the first element from there that begins with the key, -1 when none or when the key is
; empty; the accumulator emptied.  Changes BX, CX, DX, SI, DI, ES.
IndexFind:
    ret

; The INDEX$ list's free space: AX = capacity minus bytes in use.  Keeps the other registers.
IndexFree:
    ret

; INDEX$(n) = s: s in the accumulator, AX = n.  Element n replaced by s (empty elements
; appended up to n); the accumulator emptied.  Changes AX, BX, CX, DX, SI, DI, ES.
IndexAssign:
    ret

; INDEX$ I(n) = s: s in the accumulator, AX = n.  s inserted as element n (empty elements
; appended up to n); the accumulator emptied.  Changes AX, BX, CX, DX, SI, DI, ES.
IndexInsert:
    ret

; INDEX$ D(n): AX = n.  Element n removed when n is below the count; the accumulator
; emptied.  Changes AX, BX, CX, DX, SI, DI, ES.
IndexDelete:
    ret
