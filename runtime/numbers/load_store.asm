; Loads and stores of single and double variables, array elements and inline
; constants, and the conversions of A between its 8087 form (a double) and its software
; form.  Software stores truncate; the 8087 rounds a single to nearest.

; 8087 version of LoadSingle.  Changes AX, SI, ES.
LoadSingle8087:
    ret
; A = the single at AX in the FloatArea.  Changes AX, BX, CX, DX, SI, DI, ES.
FLOAT_PRIMITIVE LoadSingle
    ret

; 8087 version of LoadDouble.  Changes AX, CX, SI, DI, ES.
LoadDouble8087:
    ret
; A = the double at AX in the FloatArea.  Changes AX, BX, CX, DX, SI, DI, ES.
FLOAT_PRIMITIVE LoadDouble
    ret

; 8087 version of StoreSingle.  Changes ES.
StoreSingle8087:
    ret
; Stores A as a single at DI in the FloatArea (mantissa truncated).  Changes AX, BX,
; CX, DX, SI, ES.
FLOAT_PRIMITIVE StoreSingle
    ret

; 8087 version of StoreDouble.  Changes CX, SI, DI, ES.
StoreDouble8087:
    ret
; Stores A as a double at DI in the FloatArea (mantissa truncated).  Changes AX, BX,
; CX, DX, SI, DI, ES.
FLOAT_PRIMITIVE StoreDouble
    ret

; A = the single array element at DX (paragraph in the ArrayArea), AX (offset).
; Changes AX, BX, CX, DX, SI, DI, ES.
LoadSingleElement:
    ret
; A = the double array element at DX (paragraph in the ArrayArea), AX (offset).
; Changes AX, BX, CX, DX, SI, DI, ES.
LoadDoubleElement:
    ret
; Stores A into the single array element at DX (paragraph), DI (offset).  Changes AX,
; BX, CX, DX, SI, DI, ES.
StoreSingleElement:
    ret
; Stores A into the double array element at DX (paragraph), DI (offset).  Changes AX,
; BX, CX, DX, SI, DI, ES.
StoreDoubleElement:
    ret
; A = the double in the 8 bytes after the call; returns past them.  Changes AX, BX,
; CX, DX, SI, DI, ES.
LoadInlineDouble:
    ret

; A in software form = the double at A+3 (A's 8087 form).  Changes AX, BX, CX, DX, SI,
; DI.
SoftFromDouble:
    ret
; A's double at A+3 (its 8087 form) = A in software form, truncated.  Changes AX, BX,
; CX, DX, SI, DI.
SoftToDouble:
    ret
