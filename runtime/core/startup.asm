; The two starts and the start-up of a program.
;
; StandaloneStart (0194h) is where a .COM begins; it builds the segments from two
; StartupFields, checks memory, sets the console defaults and far-calls HostedStart
; (01DDh), which is also where the Workspace enters a program compiled into memory.
; HostedStart sets up the screen and the memory map, initialises every part of the
; run-time and calls MainEntry; the program ends in EndProgram, which returns far.

; ---- code-segment variables of the frame (0183h-0193h) -----------------------------
pspSegment:         dw 0        ; the program's DOS memory block (the Workspace's when hosted)
savedStackPointer:  dw 0        ; SP at the call of MainEntry; RUN and EndProgram reload it
savedDivideVector:  dd 0        ; interrupt 0 as it was before the first start
lastTracedLine:     dw 0FFFFh   ; line recorded by BreakCheck (USR 6)

PAD_TO 0194h

; ---- stand-alone start ----------------------------------------------------------------
; Where a .COM begins (DOS enters with CS = DS = ES = SS = the PSP segment): DS = ES = the
; data segment and SS:SP the program's stack, from the two StartupFields in its MOV
; instructions; a program that does not fit in memory ends at once (StandaloneRefuse).
; Then the console defaults, the hosted start, and DOS function 4Ch with exitCode.
; Never returns.
StandaloneStart:
    cld
    db 0B8h                         ; mov ax, paragraphs from code to data
standaloneDataParagraphs:           ; after start-up: the data segment itself
    dw 0
    db 0BAh                         ; mov dx, paragraphs from data to stack
standaloneStackParagraphs:
    dw 0
    mov bx, cs
    add ax, bx
    jc StandaloneRefuse
    mov ds, ax
    mov es, ax
    add ax, dx
    jc StandaloneRefuse
    mov si, ax                      ; the stack segment, once memory is known to hold it
    add ax, STACK_PARAGRAPHS + 1    ; one paragraph past the stack
    jc StandaloneRefuse
    mov cl, 6
    shr ax, cl
    inc ax
    xchg dx, ax                     ; DX = kilobytes needed + 1
    int 12h                         ; AX = memory size in KB
    cmp ax, dx
    jbe StandaloneRefuse
    mov ss, si                      ; (no interrupt between these two)
    mov sp, STACK_TOP
    call StandaloneSetUp
    PAD_TO 01C6h
    push cs                         ; a far call into the hosted start,
    call HostedStart                ; which returns to StandaloneExit
; The program has ended: DOS function 4Ch with the exit code at 01CBh (END = n sets it).
; Never returns.
StandaloneExit:
    db 0B0h                         ; mov al, exit code (END = n sets it)
exitCode:
    db 0
    mov ah, 4Ch
    int 21h
    int 20h
; Too little memory, or a segment past 1 MB: DOS function 4Ch with exit code 0.  Never
; returns.
StandaloneRefuse:
    mov ax, 4C00h
    int 21h
    int 20h

PAD_TO 01DDh

; ---- hosted start: far-called with DS = ES = the program's data segment ------------------
; The screen (InitVideo), the segments and a stack of the program's own, every part of
; the run-time (InitRuntime), then MainEntry.  Returns far when the program ends, through
; EndProgram, with SS:SP on the program's stack.  Changes every register.
HostedStart:
    call InitVideo
    pop cx                          ; caller's far return address
    pop bx
    mov [State.callerOffset], cx
    mov [State.callerSegment], bx
    call SetUpSegments              ; AX = stack segment
    mov ss, ax
    mov sp, STACK_TOP
    push bx                         ; EndProgram returns far through these
    push cx
    call InitRuntime
    jmp short EnterMain

; RUN: clears every variable and runs the program again from MainEntry, on the stack of
; its first call.  Never returns.
RestartProgram:
    mov sp, [cs:savedStackPointer]
    call SetUpSegments
    call ReinitRuntime

    PAD_TO 022Ch
; Calls MainEntry (the displacement at 022Dh), then ends the program through EndProgram.
; Never returns.
EnterMain:
    db 0E8h                         ; call MainEntry
mainEntryDisplacement:              ; MainEntry - (mainEntryDisplacement + 2)
    dw EmptyProgram - ($ + 2)
    jmp EndProgram

; The library on its own holds no program: its MainEntry returns at once.  Keeps every
; register.
EmptyProgram:
    ret

ASSERT_AT StandaloneStart,           0194h
ASSERT_AT standaloneDataParagraphs,  0196h
ASSERT_AT standaloneStackParagraphs, 0199h
ASSERT_AT StandaloneExit,            01CAh
ASSERT_AT exitCode,                  01CBh
ASSERT_AT HostedStart,               01DDh
ASSERT_AT mainEntryDisplacement,     022Dh

; ---- StartupFields that the compiler writes into each image -----------------------------
STACK_TOP        equ 600h
STACK_PARAGRAPHS equ STACK_TOP / 16
DEFAULT_FILE_BUFFERS equ 4

dataParagraphs:      dw 0           ; code segment to data segment
lowDataSize:         dw State.size + DEFAULT_FILE_BUFFERS * Fcb.size
floatAreaSize:       dw 0           ; bytes
stringAreaSize:      dw 0           ; bytes
arrayAreaParagraphs: dw 0
lowDataClearSize:    dw DEFAULT_FILE_BUFFERS * Fcb.size  ; bytes from State.size that CLEAR zeroes
indexAreaRequest:    dw 1024        ; INDEX$ list size (CLEAR n)
dataTableStart:      dw GENERATED_CODE_START  ; RESTORE's default
consoleOptionsDefault: db 0         ; initial State.consoleOptions
hostedFlag:          db 0           ; 0 in every compiled program
fileBufferCount:     db DEFAULT_FILE_BUFFERS

; The console defaults copied to State 001h-00Ah.
consoleTemplate:
    db 41h, 0, 0FFh, 0
printerWidthDefault:
    db 0FFh, 0
lineWidthDefault:
    db 0FFh, 0, 0, 0Dh
CONSOLE_TEMPLATE_SIZE equ $ - consoleTemplate

; ---- start-up steps ------------------------------------------------------------------

; Stand-alone only: BX = the PSP segment.  Records it, marks the run-time as not
; hosted and sets the console defaults (DS = ES = the data segment).  Changes AL.
StandaloneSetUp:
    mov [cs:pspSegment], bx
    mov byte [cs:hostedFlag], 0
    ; fall through

; Console template, option byte and the full 80 x 25 window, in the RuntimeState at
; DS = ES.  Changes AL.
SetConsoleDefaults:
    push si
    push di
    push cx
    mov si, consoleTemplate
    mov di, State.consoleDefaults
    mov cx, CONSOLE_TEMPLATE_SIZE
.copy:
    cs lodsb
    stosb
    loop .copy
    mov al, [cs:consoleOptionsDefault]
    mov [State.consoleOptions], al
    mov word [State.windowLeft], 0              ; left 0, top 0
    mov word [State.windowRight], 24 * 256 + 79 ; right 79, bottom 24
    pop cx
    pop di
    pop si
    ret

; Rounds AX bytes up to paragraphs (AX = 0FFFFh gives 1000h).  Keeps the other registers.
BytesToParagraphs:
    add ax, 15
    rcr ax, 1
    shr ax, 1
    shr ax, 1
    shr ax, 1
    ret

; DS = ES = the data segment from dataParagraphs, the three area segments into
; RuntimeState; AX = the stack segment.  Keeps the other registers.
SetUpSegments:
    mov ax, cs
    add ax, [cs:dataParagraphs]
    mov ds, ax
    mov es, ax
    push dx
    mov dx, ax
    mov ax, [cs:lowDataSize]
    call BytesToParagraphs
    add dx, ax
    mov [State.floatAreaSegment], dx
    mov ax, [cs:floatAreaSize]
    call BytesToParagraphs
    add dx, ax
    mov [State.stringAreaSegment], dx
    mov ax, [cs:stringAreaSize]
    call BytesToParagraphs
    add dx, ax
    mov [State.arrayAreaSegment], dx
    add dx, [cs:arrayAreaParagraphs]
    xchg ax, dx
    pop dx
    ret

; First start: keeps interrupt 0 for EndProgram, then as on every (re)start.  Changes AX,
; BX, CX, DX, SI, DI; ES = DS afterwards.
InitRuntime:
    push es
    mov ax, 3500h
    int 21h
    mov [cs:savedDivideVector], bx
    mov [cs:savedDivideVector + 2], es
    pop es
    ; fall through

; Step 7 of start-up, with DS = ES = the data segment and SS = the stack segment:
; printer, coprocessor, the Break and divide vectors, the run-time's own state, the
; variables, key handlers, file errors; then SP (the caller's, as RUN restores it) and
; the data segment are recorded.  Changes AX, BX, CX, DX, SI, DI; ES = DS afterwards.
ReinitRuntime:
    call PrinterPageReset
    call ProbeCoprocessor
    sti
    push ds
    push cs
    pop ds
    mov dx, BreakHandler
    mov ax, 2523h
    int 21h
    mov dx, DivideErrorHandler
    mov ax, 2500h
    int 21h
    pop ds
    call SetConsoleDefaults
    call SetUpMemory
    call ClearRuntimeFields
    call CloseFileControlBlocks
    mov ax, [cs:dataTableStart]
    mov [State.dataReadPointer], ax
    call SeedRandomFromClock
    call InitMouse
    call ClearDataAreas
    call ClearKeyHandlers
    call FileErrorHandlerOn
    mov ax, sp
    inc ax                          ; without this routine's own return address
    inc ax
    mov [cs:savedStackPointer], ax
    mov [cs:standaloneDataParagraphs], ds
    mov [State.dataSegment], ds
    ret

; The INDEX$ list starts after the stack (SS) and gets the configured size or what memory
; allows; the program's memory block is cut to end after it, and freeKilobytes records
; what lies above it.  Changes AX, BX, CL, DX, SI; ES = DS afterwards.
SetUpMemory:
    mov ax, ss
    add ax, STACK_PARAGRAPHS
    mov [State.indexAreaSegment], ax
    mov bx, ax                      ; BX = E
    mov cl, 6
    shr ax, cl
    inc ax                          ; kilobytes up to E
    xchg dx, ax
    int 12h                         ; AX = M
    mov si, ax
    sub ax, dx                      ; D = whole kilobytes above E
    jnc .some
    xor ax, ax
.some:
    cmp ax, 64
    jb .below64
    mov ax, 0FFFFh
    jmp short .limit
.below64:
    mov cl, 10
    shl ax, cl
.limit:
    cmp ax, [cs:indexAreaRequest]
    jbe .size
    mov ax, [cs:indexAreaRequest]
.size:
    mov [State.indexAreaSize], ax
    mov cl, 4
    shr ax, cl
    inc ax
    add ax, bx                      ; end paragraph of the block
    push ax
    sub ax, [cs:pspSegment]
    xchg bx, ax
    call ResizeProgramBlock
    pop ax
    add ax, 63                      ; kilobytes up to the block's end, rounded up
    rcr ax, 1
    mov cl, 5
    shr ax, cl
    sub si, ax                      ; the free kilobytes above the block
    jnc .free
    xor si, si
.free:
    mov [State.freeKilobytes], si
    ret

; DOS 4Ah on the program's memory block: BX = its new size in paragraphs.  CF, AX and BX
; as DOS leaves them; ES = DS afterwards.  Keeps the other registers.
ResizeProgramBlock:
    mov es, [cs:pspSegment]
    mov ah, 4Ah
    int 21h
    push ds
    pop es
    ret

; Start-up values of the console, keyboard, files and graphics state.  Changes AX.
ClearRuntimeFields:
    xor ax, ax
    mov [State.keyTextEnd], ax
    mov [State.inputAutoEnter], ax          ; and inputNoNewLine
    mov [cs:keyDispatchSwitch], ax
    mov [State.savedOutputDevice], al
    mov [State.activePage], ax              ; and visiblePage
    mov [State.pointerDevice], al
    mov [State.fileErrorStatus], ax
    mov word [cs:lastTracedLine], 0FFFFh
    jmp ResetGraphicsCursor

; Status byte 0 in every FileControlBlock.  Changes BX, CX.
CloseFileControlBlocks:
    mov cl, [cs:fileBufferCount]
    xor ch, ch
    jcxz .done
    mov bx, State.firstFileControlBlock + Fcb.status
.next:
    mov byte [bx], 0
    add bx, Fcb.size
    loop .next
.done:
    ret

; CLEAR: zeroes the variables: the LowDataSegment above RuntimeState, the FloatArea, the
; StringArea and the ArrayArea whole (ClearAreasFromMarks from marks of 0); empties the
; INDEX$ list.  DS = ES = the data segment.  Changes AX, BX, CX, DX, DI; ES = DS
; afterwards.
ClearDataAreas:
    cld
    xor ax, ax
    mov di, State.size
    mov cx, [cs:lowDataClearSize]
    rep stosb
    push ax
    push ax
    push ax
    call ClearAreasFromMarks
    jmp ClearIndexList

; No key handlers until the program or the Workspace installs them.  Changes AX, CX, DI.
ClearKeyHandlers:
    push es
    push cs
    pop es
    mov di, KeyHandlerTable
    mov cx, KEY_HANDLER_COUNT
    xor ax, ax
    rep stosw
    pop es
    ret
