; RUN n: the chain loader.  A chain file is a 20-byte ChainHeader and the bytes of a
; program from 6135h on: its DataTable, literals and code.  The loader moves the data
; areas to the places the new program gives them (each keeps the smaller of its old
; and new sizes, so variables allocated in the same order, COMMON ones, keep their
; values), reads the code over the old one and runs it from its MainEntry.
;
; Every failure is a file error; the loader has reset the stack first, so whatever
; the handler does, its return reaches EndProgram: a failed chain ends the program.

CHAIN_DISK_ERROR equ 10

; The header as it is read into the number buffer (its scratch while the loader runs).
ChainHeader             equ State.numberBuffer
ChainHeader.dataParagraphs  equ ChainHeader + 6    ; code segment to data segment
ChainHeader.stackParagraphs equ ChainHeader + 8    ; data segment to stack segment
ChainHeader.lowDataSize equ ChainHeader + 10
ChainHeader.floatSize   equ ChainHeader + 12
ChainHeader.stringSize  equ ChainHeader + 14
ChainHeader.codeLength  equ ChainHeader + 16
ChainHeader.mainEntry   equ ChainHeader + 18
CHAIN_HEADER_SIZE       equ 20

; What the header's first six bytes must be (the fourth is this program's file count).
ChainSignature:
    db 40h, 04h, 08h
CHAIN_SIGNATURE_SIZE equ $ - ChainSignature

; One move per area, lowest first: old segment, new segment, paragraphs to move.
MOVE_OLD   equ 0
MOVE_NEW   equ 2
MOVE_COUNT equ 4
MOVE_SIZE  equ 6
chainMoves:
chainMoveLowData: times MOVE_SIZE db 0
chainMoveFloat:   times MOVE_SIZE db 0
chainMoveString:  times MOVE_SIZE db 0
chainMoveArray:   times MOVE_SIZE db 0
chainMoveStack:   times MOVE_SIZE db 0      ; the stack with the INDEX$ list above it

; The loader's stack while the areas move: the program's own moves with them, and an
; interrupt may come at any time.
chainStack:       times 64 dw 0
chainStackTop:

; RUN n (jumped to): AL = the file number on which the chain file is open for input.
; On success the chained program runs from its MainEntry; a failure is file error 10,
; reported with the stack reset so that the handler's return ends the program.  Never
; returns.
ChainProgram:
    cld
    mov sp, [cs:savedStackPointer]
    dec sp                          ; the return into EndProgram stays
    dec sp
    push ds
    pop es
    call SelectFile
    call FileErrorPending
    jc .report
    mov di, ChainHeader
    mov cx, CHAIN_HEADER_SIZE
    call FileReadBytes
    call FileErrorPending
    jc .diskError
    mov si, ChainSignature          ; 40h 04h 08h, the file count, 6135h
    mov di, ChainHeader
    mov cx, CHAIN_SIGNATURE_SIZE
.signature:
    cs lodsb
    scasb
    jne .diskError
    loop .signature
    mov al, [cs:fileBufferCount]
    scasb
    jne .diskError
    cmp word [di], GENERATED_CODE_START
    jne .diskError
    call CheckChainLayout
    jc .diskError
    call PlanChainMoves
    mov ax, [cs:chainMoveStack + MOVE_NEW]
    mov bx, ss
    cmp ax, bx
    jbe .moves
    add ax, STACK_PARAGRAPHS + 2    ; the block grows to hold the new stack and list
    mov bx, [State.indexAreaSize]
    mov cl, 4
    shr bx, cl
    add bx, ax
    sub bx, [cs:pspSegment]
    call ResizeProgramBlock
    jc .diskError
.moves:
    call MoveChainAreas
    call ReadChainCode              ; CF set: the code could not be read
    jc .diskError
    mov al, [cs:currentFileNumber]
    call CloseFile
    call AdoptChainLayout
    call SetUpMemory
    mov ax, [cs:dataTableStart]
    mov [State.dataReadPointer], ax
    mov sp, [cs:savedStackPointer]
    jmp EnterMain

.diskError:
    mov al, CHAIN_DISK_ERROR
    mov ah, [cs:currentFileNumber]
    mov [State.fileErrorStatus], ax
.report:
    jmp ReportFileError

; CF set when the header's layout cannot be the chained program's: its code must end
; below its data segment and hold its MainEntry, its LowDataSegment the file blocks,
; its areas end at its stack, and all of it lie below 1 MB.  Changes AX, CX, DX, SI.
CheckChainLayout:
    mov cx, [ChainHeader.codeLength]
    cmp cx, 10000h - GENERATED_CODE_START
    ja .refused
    mov ax, [ChainHeader.mainEntry]
    sub ax, GENERATED_CODE_START
    jb .refused
    cmp ax, cx
    jae .refused
    xchg ax, cx
    add ax, GENERATED_CODE_START + 15   ; the code's paragraphs (a carry is the 17th bit)
    rcr ax, 1
    mov cl, 3
    shr ax, cl
    cmp [ChainHeader.dataParagraphs], ax
    jb .refused
    mov al, Fcb.size
    mul byte [cs:fileBufferCount]
    add ax, State.size
    cmp [ChainHeader.lowDataSize], ax
    jb .refused
    mov si, ChainHeader.lowDataSize     ; the three areas' paragraphs
    xor dx, dx
.area:
    lodsw
    call BytesToParagraphs
    add dx, ax
    cmp si, ChainHeader.stringSize + 2
    jne .area
    cmp [ChainHeader.stackParagraphs], dx
    jb .refused
    mov ax, cs
    add ax, [ChainHeader.dataParagraphs]
    jc .refused
    add ax, [ChainHeader.stackParagraphs]
    jc .refused
    add ax, STACK_PARAGRAPHS + 2
    ret                             ; CF set past 1 MB
.refused:
    stc
    ret

; The new segments from the header (as start-up computes them from the StartupFields)
; and the moves that take each area there, into chainMoves.  Changes AX, BX, CX, DX, SI.
PlanChainMoves:
    mov si, chainMoves
    mov ax, cs
    add ax, [ChainHeader.dataParagraphs]
    mov dx, ds
    mov bx, [cs:lowDataSize]
    mov cx, [ChainHeader.lowDataSize]
    call .plan
    mov dx, [State.floatAreaSegment]
    mov bx, [cs:floatAreaSize]
    mov cx, [ChainHeader.floatSize]
    call .plan
    mov dx, [State.stringAreaSegment]
    mov bx, [cs:stringAreaSize]
    mov cx, [ChainHeader.stringSize]
    call .plan
    mov [cs:chainMoveArray + MOVE_NEW], ax
    mov dx, [State.arrayAreaSegment]
    mov [cs:chainMoveArray + MOVE_OLD], dx
    mov bx, [cs:chainMoveLowData + MOVE_NEW]
    add bx, [ChainHeader.stackParagraphs]
    mov [cs:chainMoveStack + MOVE_NEW], bx
    sub bx, ax                      ; the new ArrayArea's paragraphs
    mov cx, [cs:arrayAreaParagraphs]
    cmp cx, bx
    jbe .arrayCount
    mov cx, bx
.arrayCount:
    mov [cs:chainMoveArray + MOVE_COUNT], cx
    mov [cs:chainMoveStack + MOVE_OLD], ss
    mov ax, [State.indexBytesUsed]
    call BytesToParagraphs
    add ax, STACK_PARAGRAPHS
    mov [cs:chainMoveStack + MOVE_COUNT], ax
    ret

; AX = the area's new segment, DX its old one, BX and CX its old and new sizes in
; bytes: the move at CS:SI, SI and AX on to the next area.
.plan:
    mov [cs:si + MOVE_OLD], dx
    mov [cs:si + MOVE_NEW], ax
    push ax
    mov ax, cx
    call BytesToParagraphs
    xchg cx, ax                     ; CX = the new paragraphs
    mov ax, bx
    call BytesToParagraphs          ; AX = the old ones
    cmp ax, cx
    jbe .count
    mov ax, cx
.count:
    mov [cs:si + MOVE_COUNT], ax
    pop ax
    add ax, cx
    add si, MOVE_SIZE
    ret

; Areas that move up go first, the highest first; then the LowDataSegment; then the
; areas that move down, the lowest first.  So no area is written over before it has
; moved.  Afterwards DS = ES = the new data segment and SS:SP the new stack, and
; RuntimeState has the new segments.  Changes AX, BX, CX, DX, SI, DI, BP.
MoveChainAreas:
    pop bp                          ; the return address, out of the old stack
    mov ax, cs
    mov ss, ax
    mov sp, chainStackTop
    mov si, chainMoveStack
.upward:
    mov ax, [cs:si + MOVE_OLD]
    cmp [cs:si + MOVE_NEW], ax
    jbe .upwardNext
    call MoveArea
.upwardNext:
    sub si, MOVE_SIZE
    cmp si, chainMoveLowData
    jne .upward
    call MoveArea
.downward:
    add si, MOVE_SIZE
    mov ax, [cs:si + MOVE_OLD]
    cmp [cs:si + MOVE_NEW], ax
    jae .downwardNext
    call MoveArea
.downwardNext:
    cmp si, chainMoveStack
    jne .downward
    mov ax, [cs:chainMoveLowData + MOVE_NEW]
    mov ds, ax
    mov es, ax
    mov ss, [cs:chainMoveStack + MOVE_NEW]
    mov sp, [cs:savedStackPointer]
    dec sp
    dec sp
    mov bx, [cs:chainMoveLowData + MOVE_OLD]
    cmp [State.dataSegment], bx     ; PEEK and POKE follow unless DEF SEG moved them
    jne .peekSegment
    mov [State.dataSegment], ax
.peekSegment:
    mov [cs:standaloneDataParagraphs], ax   ; the data segment itself from now on
    mov ax, [cs:chainMoveFloat + MOVE_NEW]
    mov [State.floatAreaSegment], ax
    mov ax, [cs:chainMoveString + MOVE_NEW]
    mov [State.stringAreaSegment], ax
    mov ax, [cs:chainMoveArray + MOVE_NEW]
    mov [State.arrayAreaSegment], ax
    mov ax, ss
    add ax, STACK_PARAGRAPHS
    mov [State.indexAreaSegment], ax
    jmp bp

; The move at CS:SI (MoveParagraphs).  Changes AX, BX, CX, DX, DI, DS, ES.
MoveArea:
    push si
    mov ax, [cs:si + MOVE_OLD]
    mov dx, [cs:si + MOVE_NEW]
    mov bx, [cs:si + MOVE_COUNT]
    call MoveParagraphs
    pop si
    ret

; BX paragraphs from segment AX to segment DX, in pieces of up to 64 KB: upward from
; the top piece down and each piece backwards, downward from the bottom piece up, so
; that an area overlapping its own old place arrives whole.  Changes AX, BX, CX, DX,
; SI, DI, DS, ES.
MoveParagraphs:
    cmp dx, ax
    je .done
    jb .downward
    std
.upward:
    call .piece                     ; CX = the piece's paragraphs, BX what remains
    jcxz .done
    push ax
    push dx
    add ax, bx                      ; the top piece
    add dx, bx
    mov ds, ax
    mov es, dx
    call .words
    mov si, cx
    shl si, 1
    dec si
    dec si                          ; the piece's last word (0FFFEh for 64 KB)
    mov di, si
    rep movsw
    pop dx
    pop ax
    jmp short .upward
.downward:
    call .piece
    jcxz .done
    mov ds, ax
    mov es, dx
    add ax, cx
    add dx, cx
    call .words
    xor si, si
    xor di, di
    rep movsw
    jmp short .downward
.done:
    cld
    ret

; CX = the next piece's paragraphs (at most 1000h, 0 when none remain), taken off BX.
.piece:
    mov cx, 1000h
    cmp bx, cx
    jae .whole
    mov cx, bx
.whole:
    sub bx, cx
    ret

; CX paragraphs made words.
.words:
    shl cx, 1
    shl cx, 1
    shl cx, 1
    ret

; The code bytes after the header, read to 6135h in one DOS read.  (The file
; routines' block read reaches the data segment only: the code segment lies below it.)
; CF set when the read fails or comes short; otherwise the call of MainEntry at 022Ch
; leads to the chained program's.  Changes AX, BX, CX, DX.
ReadChainCode:
    xor cx, cx
    mov dx, CHAIN_HEADER_SIZE
    call FileSeek
    jc .done
    mov bx, [State.currentFcb]
    mov bx, [bx + Fcb.handle]
    mov cx, [ChainHeader.codeLength]
    push ds
    push cs
    pop ds
    mov dx, GENERATED_CODE_START
    mov ah, 3Fh
    int 21h
    pop ds
    jc .done
    cmp ax, cx
    jb .done                        ; CF set: a short read
    mov ax, [ChainHeader.mainEntry]
    sub ax, mainEntryDisplacement + 2
    mov [cs:mainEntryDisplacement], ax
    clc
.done:
    ret

; The chained program's layout becomes the StartupFields', so that CLEAR and a later
; RUN work on it.  Changes AX.
AdoptChainLayout:
    mov ax, [ChainHeader.dataParagraphs]
    mov [cs:dataParagraphs], ax
    mov ax, [ChainHeader.lowDataSize]
    mov [cs:lowDataSize], ax
    sub ax, State.size
    mov [cs:lowDataClearSize], ax
    mov ax, [ChainHeader.floatSize]
    mov [cs:floatAreaSize], ax
    mov ax, [ChainHeader.stringSize]
    mov [cs:stringAreaSize], ax
    mov ax, ss
    sub ax, [State.arrayAreaSegment]
    mov [cs:arrayAreaParagraphs], ax
    ret
