; CoprocessorPatchTable: for each floating primitive its offset and the displacement of
; the short jump to its 8087 version, which ProbeCoprocessor writes over the primitive's
; first two bytes.  Included after every primitive, so the range check sees both labels.

; PATCH_ENTRY Name: the entry for the primitive Name and its version Name8087.
%macro PATCH_ENTRY 1
    dw %1
    db (%1 %+ 8087) - (%1 + 2)
    times -((%1 %+ 8087) - (%1 + 2) < -128 || (%1 %+ 8087) - (%1 + 2) > 127) db 0
%endmacro

CoprocessorPatchTable:
    PATCH_ENTRY LoadSingle
    PATCH_ENTRY LoadDouble
    PATCH_ENTRY StoreSingle
    PATCH_ENTRY StoreDouble
    PATCH_ENTRY FloatAdd
    PATCH_ENTRY FloatSubtract
    PATCH_ENTRY FloatMultiply
    PATCH_ENTRY FloatDivide
    PATCH_ENTRY FloatCompare
    PATCH_ENTRY FloatZeroTest
    PATCH_ENTRY FloatMinusOne
    PATCH_ENTRY FloatNegate
    PATCH_ENTRY FloatAbs
    PATCH_ENTRY FloatSign
    PATCH_ENTRY FloatFraction
    PATCH_ENTRY FloatTruncate
    PATCH_ENTRY FloatToInteger
    PATCH_ENTRY IntegerToFloat
    PATCH_ENTRY FloatDouble
    PATCH_ENTRY FloatHalve
    PATCH_ENTRY FloatOverflow
    PATCH_ENTRY FloatSqr
    PATCH_ENTRY FloatLog
    PATCH_ENTRY FloatExp
    PATCH_ENTRY FloatPower
    PATCH_ENTRY FloatSin
    PATCH_ENTRY FloatCos
    PATCH_ENTRY FloatTan
    PATCH_ENTRY FloatAtn
    PATCH_ENTRY FloatForStep1
    PATCH_ENTRY FloatForStep
    PATCH_ENTRY FormatFloat
    PATCH_ENTRY ParseFloat
CoprocessorPatchTableEnd:
