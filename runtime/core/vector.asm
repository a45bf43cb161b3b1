; RuntimeVector: the jump table at 0100h.  Generated code calls the slots; a program
; may redirect a slot (the /W mode redirects console output, POKE rewrites USR slots),
; so every slot is a plain 3-byte near jump, and each UsrSlot is a jump, two zero
; bytes and a near return.

%macro USR_SLOT 1
    NEAR_JUMP %1
    dw 0
    ret
%endmacro

RuntimeVector:
ProgramEntrySlot:                   ; a .COM's compiler writes 0091h at 0101h: StandaloneStart
    NEAR_JUMP StandaloneStart
EndProgramSlot:
    NEAR_JUMP EndProgram
ConsoleOutputSlot:                  ; AL = character, the screen part of PutChar
    NEAR_JUMP ScreenDriver
PrinterOutputSlot:                  ; AL = character
    NEAR_JUMP PrinterDriver
KeyPollSlot:                        ; ZF set: no key; else AL = character
    NEAR_JUMP KeyPoll
FreeSlots:
    times 12 db 0
SoundSlot:                          ; BX = frequency, AX = duration
    NEAR_JUMP Sound
MouseSlot:
    NEAR_JUMP MouseFunction
PlotPointSlot:
    NEAR_JUMP PlotPoint
ReadPointSlot:
    NEAR_JUMP ReadPoint
ScaleCoordinatesSlot:
    NEAR_JUMP ScaleCoordinates
SecondSoundSlot:
    NEAR_JUMP Sound
; USR d: a call of UsrSlots + 6 * d runs that slot's routine with AX = the argument and
; returns AX = the result.  Keeps the other registers, as the library's routines behind
; the slots do (USR 3 with a function other than 0 and 1: as interrupt 16h leaves them).
UsrSlots:
    USR_SLOT VesaModeTest           ; 0
    USR_SLOT UsrEndOfFile           ; 1
    USR_SLOT UsrIdentity            ; 2
    USR_SLOT BiosKeyService         ; 3
    USR_SLOT InstallBreakHandler    ; 4
    USR_SLOT SerialPortStatus       ; 5
    USR_SLOT UsrLastTracedLine      ; 6
    USR_SLOT NextRandomWord         ; 7
    USR_SLOT IntegerSine            ; 8
    USR_SLOT IntegerCosine          ; 9
ReservedSlots:
    times 26 db 0
RuntimeVectorEnd:

ASSERT_AT ProgramEntrySlot,     0100h
ASSERT_AT EndProgramSlot,       0103h
ASSERT_AT ConsoleOutputSlot,    0106h
ASSERT_AT PrinterOutputSlot,    0109h
ASSERT_AT KeyPollSlot,          010Ch
ASSERT_AT FreeSlots,            010Fh
ASSERT_AT SoundSlot,            011Bh
ASSERT_AT MouseSlot,            011Eh
ASSERT_AT PlotPointSlot,        0121h
ASSERT_AT ReadPointSlot,        0124h
ASSERT_AT ScaleCoordinatesSlot, 0127h
ASSERT_AT SecondSoundSlot,      012Ah
ASSERT_AT UsrSlots,             012Dh
ASSERT_AT ReservedSlots,        0169h
ASSERT_AT RuntimeVectorEnd,     0183h
