; Numbered files: selecting a file number, OPEN, the buffered transfer through each
; FileControlBlock's 128-byte buffer, single DOS reads and writes, positioning, CLOSE;
; and the file errors with their handler (errors.asm).
;
; Every routine works on the current file, which SelectFile chooses: its number is kept
; in currentFileNumber (messages show it) and State.currentFcb points at its block.
; Files opened with D or L bypass the buffer: their transfers go straight to DOS, and
; the block's position words hold the start of the record locked (record.asm).
; The routines return CF set when they recorded an error; ReportFileError passes it to
; the handler.  The buffer holds the 128-byte block of the file that contains the
; current position, and the DOS file position stays at the start of that block.

FCB_OPEN          equ 80h
FCB_LOCKED        equ 40h            ; option L: records locked, unbuffered
FCB_COMMIT        equ 20h            ; option D: every flush commits, unbuffered
FCB_MODIFIED      equ 10h
FCB_INPUT_ONLY    equ 08h
FCB_SEQUENTIAL    equ 04h            ; reads refused, CLOSE writes Ctrl-Z
FCB_APPEND        equ 02h            ; positioned at the end by OPEN
FCB_LOADED        equ 01h
FILE_BLOCK        equ 128
END_OF_TEXT       equ 1Ah            ; Ctrl-Z

%include "files/errors.asm"
%include "files/open.asm"
%include "files/transfer.asm"
%include "files/close.asm"
%include "files/routing.asm"
%include "files/record.asm"
%include "files/position.asm"
%include "files/binary.asm"
%include "files/printer_port.asm"

; SelectFile: AL = file number.  1 to fileBufferCount select that block; 80h-83h
; (-128 to -125) select a printer port, code 4 (File Not Open) when the BIOS lists no
; port for it, and the block selected before stays the current one; any other number
; F8h-FFh (-8 to -1) select a serial port; any other number records code 6 (Bad File
; Number), CF set.  Keeps every register but flags.
SelectFile:
    mov [cs:currentFileNumber], al
    push ax
    test al, al
    js .device
    dec al
    cmp al, [cs:fileBufferCount]
    jae .bad
    mov ah, Fcb.size
    mul ah
    add ax, State.firstFileControlBlock
    mov [State.currentFcb], ax
    pop ax
    clc
    ret
.device:
    cmp al, 0F8h
    jae .selected                   ; a serial port
    cmp al, 83h
    ja .bad
    push dx
    call PrinterPortBase
    pop dx
    mov al, 4                       ; File Not Open: no such port
    jz .record
.selected:
    pop ax
    clc
    ret
.bad:
    mov al, 6
.record:
    call RecordFileError
    pop ax
    ret

; BX = the current block.  When it is not open: code 4 (File Not Open) recorded, CF set
; and AX changed; code 6 (Bad File Number) for a printer port, which has no block.
; Keeps the other registers.
OpenFcb:
    mov bx, [State.currentFcb]
    mov byte [State.pendingFileError], 6    ; Bad File Number
    test byte [cs:currentFileNumber], 80h
    jnz .closed
    mov byte [State.pendingFileError], 4    ; File Not Open
    test byte [bx + Fcb.status], FCB_OPEN
    jz .closed
    ret
.closed:
    jmp RecordPendingError

; ZF clear when the block at BX bypasses its buffer (options D or L: every transfer goes
; straight to DOS).  Keeps every register.
UnbufferedFcb:
    test byte [bx + Fcb.status], FCB_LOCKED | FCB_COMMIT
    ret

; DOS function AH (AL, CX, DX as set) on the handle of the block at BX: CF and AX (DX:AX
; for function 42h) as DOS leaves them.  Keeps the other registers.
FileDos:
    push bx
    mov bx, [bx + Fcb.handle]
    int 21h
    pop bx
    ret

; The block at BX positioned at DX:AX bytes from the start.  Changes AX, CX, DX.
SeekFcb:
    mov cx, dx
    mov dx, ax
    mov ax, 4200h
    jmp short FileDos

; DX:AX = the file position of the block at BX: the DOS position, plus the buffer
; position for a buffered file.  Changes CX.
FilePosition:
    xor cx, cx
    xor dx, dx
    mov ax, 4201h
    call FileDos
    jc .done
    call UnbufferedFcb
    jnz .done                       ; CF clear
    add ax, [bx + Fcb.bufferPos]
    adc dx, 0
.done:
    ret
