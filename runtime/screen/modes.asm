; Screen modes: the ModeTable of MODE numbers 0-36, the translation of a requested mode
; into one the adapter has, the mode switch and the VideoState it describes, SCREEN n,
; DEF PAGE, the cursor shape and visibility, the SCREEN function, and the video set-up
; of start-up.

; ---- ModeTable -------------------------------------------------------------------------
; One 16-byte entry per MODE number.
Mode.width       equ 0              ; pixels across (text: columns)
Mode.height      equ 2              ; pixels down (text: rows)
Mode.lastColumn  equ 4
Mode.lastRow     equ 5
Mode.class       equ 6              ; modeClass
Mode.graphics    equ 7              ; 1 graphics, 0 text
Mode.segmentHigh equ 8              ; video memory segment / 256
Mode.biosMode    equ 9              ; BIOS mode, or VESA mode from 100h
Mode.bytesPerRow equ 11
Mode.banks       equ 13             ; 64 KB banks
Mode.lastOffset  equ 14             ; last byte in the last bank
MODE_ENTRY_SIZE  equ 16
MODE_COUNT       equ 37
LAST_CLASSIC_MODE equ 23            ; 0-23 are translated for the adapter; 24-36 are VESA modes
HERCULES_GRAPHICS_MODE equ 20

; width, height, text columns, text rows, class, graphics, segment, BIOS mode,
; bytes per row, banks, last offset
%macro MODE_ENTRY 11
    dw %1, %2
    db %3 - 1, %4 - 1, %5, %6, (%7) >> 8
    dw %8, %9
    db %10
    dw %11
%endmacro

ModeTable:
    MODE_ENTRY   40,  25,  40,  25,  0, 0, 0B800h, 001h,  80,  1, 007CFh  ; 0
    MODE_ENTRY   40,  25,  40,  25,  0, 0, 0B800h, 000h,  80,  1, 007CFh  ; 1
    MODE_ENTRY   80,  25,  80,  25,  2, 0, 0B000h, 007h, 160,  1, 00F9Fh  ; 2
    MODE_ENTRY   80,  25,  80,  25,  1, 0, 0B800h, 003h, 160,  1, 00F9Fh  ; 3
    MODE_ENTRY   80,  25,  80,  25,  1, 0, 0B800h, 002h, 160,  1, 00F9Fh  ; 4
    MODE_ENTRY  320, 200,  40,  25,  4, 1, 0B800h, 004h,  80,  1, 03E7Fh  ; 5
    MODE_ENTRY   80,  25,  80,  25,  1, 0, 0B800h, 003h, 160,  1, 00F9Fh  ; 6
    MODE_ENTRY  640, 200,  80,  25,  5, 1, 0B800h, 006h,  80,  1, 03E7Fh  ; 7
    MODE_ENTRY   40,  25,  40,  25,  0, 0, 0B800h, 001h,  80,  1, 007CFh  ; 8
    MODE_ENTRY   40,  25,  40,  25,  0, 0, 0B800h, 000h,  80,  1, 007CFh  ; 9
    MODE_ENTRY   80,  25,  80,  25,  2, 0, 0B000h, 007h, 160,  1, 00F9Fh  ; 10
    MODE_ENTRY   80,  25,  80,  25,  1, 0, 0B800h, 003h, 160,  1, 00F9Fh  ; 11
    MODE_ENTRY   80,  25,  80,  25,  1, 0, 0B800h, 002h, 160,  1, 00F9Fh  ; 12
    MODE_ENTRY  320, 200,  40,  25,  4, 1, 0B800h, 005h,  80,  1, 03E7Fh  ; 13
    MODE_ENTRY   80,  25,  80,  25,  1, 0, 0B800h, 002h, 160,  1, 00F9Fh  ; 14
    MODE_ENTRY  640, 200,  80,  25,  5, 1, 0B800h, 006h,  80,  1, 03E7Fh  ; 15
    MODE_ENTRY  320, 200,  40,  25,  6, 1, 0A000h, 00Dh,  40,  1, 01FFFh  ; 16
    MODE_ENTRY  640, 200,  80,  25,  7, 1, 0A000h, 00Eh,  80,  1, 03E7Fh  ; 17
    MODE_ENTRY  640, 350,  80,  25,  8, 1, 0A000h, 00Fh,  80,  1, 06D5Fh  ; 18
    MODE_ENTRY  640, 350,  80,  25,  8, 1, 0A000h, 010h,  80,  1, 06D5Fh  ; 19
    MODE_ENTRY  720, 348,  80,  25,  3, 1, 0B000h, 007h,  80,  1, 07A57h  ; 20
    MODE_ENTRY  640, 480,  80,  30,  9, 1, 0A000h, 011h,  80,  1, 095FFh  ; 21
    MODE_ENTRY  640, 480,  80,  30,  9, 1, 0A000h, 012h,  80,  1, 095FFh  ; 22
    MODE_ENTRY  320, 200,  40,  25, 10, 1, 0A000h, 013h, 320,  1, 0F9FFh  ; 23
    MODE_ENTRY  640, 400,  80,  25, 10, 1, 0A000h, 100h, 640,  4, 0E7FFh  ; 24
    MODE_ENTRY  640, 480,  80,  30, 10, 1, 0A000h, 101h, 640,  5, 0AFFFh  ; 25
    MODE_ENTRY  800, 600, 100,  38,  9, 1, 0A000h, 102h, 100,  1, 0EA5Fh  ; 26
    MODE_ENTRY  800, 600, 100,  75, 10, 1, 0A000h, 103h, 800,  8, 052FFh  ; 27
    MODE_ENTRY 1024, 768, 128,  48,  9, 1, 0A000h, 104h, 128,  2, 07FFFh  ; 28
    MODE_ENTRY 1024, 768, 128,  48, 10, 1, 0A000h, 105h, 1024, 13, 00000h ; 29
    MODE_ENTRY 1280, 1024, 160, 128, 9, 1, 0A000h, 106h, 160,  3, 07FFFh  ; 30
    MODE_ENTRY 1280, 1024, 160, 128, 10, 1, 0A000h, 107h, 1280, 21, 00000h ; 31
    MODE_ENTRY   80,  60,  80,  60,  1, 0, 0B800h, 108h, 160,  1, 0257Fh  ; 32
    MODE_ENTRY  132,  25, 132,  25,  1, 0, 0B800h, 109h, 264,  1, 019C7h  ; 33
    MODE_ENTRY  132,  43, 132,  43,  1, 0, 0B800h, 10Ah, 264,  1, 02C57h  ; 34
    MODE_ENTRY  132,  50, 132,  50,  1, 0, 0B800h, 10Bh, 264,  1, 0338Fh  ; 35
    MODE_ENTRY  132,  60, 132,  60,  1, 0, 0B800h, 10Ch, 264,  1, 03DDFh  ; 36
ModeTableEnd:
    times (ModeTableEnd - ModeTable) - MODE_COUNT * MODE_ENTRY_SIZE db 0  ; size check
    times MODE_COUNT * MODE_ENTRY_SIZE - (ModeTableEnd - ModeTable) db 0

; Requested MODE 0-23 to the mode the adapter has: table A for CGA and MCGA, table B
; for EGA and VGA.
ModeTranslationA:
    db 0, 1, 3, 3, 4, 5, 6, 7, 8, 9, 11, 11, 12, 13, 14, 15, 5, 7, 7, 7, 7, 7, 7, 5
ModeTranslationB:
    db 0, 1, 3, 3, 4, 5, 6, 7, 8, 9, 2, 11, 12, 13, 14, 15, 16, 17, 18, 19, 19, 19, 19, 16

; SCREEN n (0-10) as a MODE number.
ScreenModes:
    db 2, 5, 7, 2, 2, 2, 2, 16, 17, 19, 18
LAST_SCREEN_NUMBER equ 10

; The initial video mode field of the equipment byte (bits 4-5) as a BIOS mode.
EquipmentVideoModes:
    db 7, 1, 2, 7

; The Hercules card's 6845 registers 0-11 for 720 x 348 graphics.
HerculesGraphicsCrtc:
    db 35h, 2Dh, 2Eh, 07h, 5Bh, 02h, 57h, 57h, 02h, 03h, 00h, 00h
HERCULES_CRTC_COUNT equ $ - HerculesGraphicsCrtc
HERCULES_MODE_PORT  equ 3B8h
HERCULES_CRTC_PORT  equ 3B4h

; The configuration option "IBM graphics compatible": 1 draws straight into video
; memory, 0 through the BIOS write-pixel service.
directGraphics: db 1

MODE_KEEP_MEMORY  equ 1             ; flag bits in AH of MODE and SCREEN
MODE_STATE_ONLY   equ 2

; ---- start-up ----------------------------------------------------------------------

; Finds the adapters, records the BIOS mode the program starts in (startMode) and makes
; VideoState describe the screen that is there, without switching or clearing it.
; Keeps every register.
InitVideo:
    push ax
    push bx
    push cx
    push si
    push es
    call DetectAdapter
    mov ah, 0Fh
    int 10h
    and al, 7Fh
    mov [State.startMode], al
    xor ah, ah
    cmp al, 13h
    jbe .find
    call IsVesaAdapter
    jnc .fromEquipment
    mov ax, 4F03h
    int 10h
    cmp ax, VESA_OK
    jne .fromEquipment
    xchg ax, bx
    and ah, 3Fh                     ; the mode number without its flag bits
    jmp short .find
.fromEquipment:
    xor ax, ax
    mov es, ax
    mov al, [es:BDA_EQUIPMENT]
    mov cl, 4
    shr al, cl
    and al, 3
    mov bx, EquipmentVideoModes
    cs xlatb
    mov [State.startMode], al
.find:
    ; The first entry with that BIOS or VESA mode; MODE 3 when none has it.
    mov si, ModeTable + Mode.biosMode
    xor bx, bx
.scan:
    cmp [cs:si], ax
    je .found
    add si, MODE_ENTRY_SIZE
    inc bx
    cmp bl, MODE_COUNT
    jb .scan
    mov bl, 3
.found:
    mov al, bl
    mov ah, MODE_KEEP_MEMORY | MODE_STATE_ONLY
    call SetMode
    pop es
    pop si
    pop cx
    pop bx
    pop ax
    ret

; END = n and SYSTEM = n with a non-zero high byte: the BIOS mode of start-up again.
; Keeps every register.
RestoreStartMode:
    push ax
    mov al, [State.startMode]
    xor ah, ah
    call PointBiosAtDisplay
    int 10h
    pop ax
    ret

; ---- MODE and SCREEN ---------------------------------------------------------------

; SCREEN statement: AL = SCREEN number (above 10 counts as 10), AH = flags as for MODE.
; Changes AL (to the MODE number).
ScreenStatement:
    cmp al, LAST_SCREEN_NUMBER
    jbe .known
    mov al, LAST_SCREEN_NUMBER
.known:
    push bx
    mov bx, ScreenModes
    cs xlatb
    pop bx
    ; fall through

; MODE: AL = MODE number, AH = flags (bit 0: keep video memory; bit 1: only set up
; VideoState, leave the screen alone).  A mode the adapter lacks becomes the nearest
; one it has.  Resets the console window, the pages, the colours and the mouse.  Keeps
; every register.
SetMode:
    push ax
    push bx
    push cx
    push dx
    push si
    push di
    push bp
    push es
    mov bp, sp                      ; [bp + 15] = flags
    call TranslateMode
    mov [State.modeNumber], al
    mov ah, MODE_ENTRY_SIZE
    mul ah
    add ax, ModeTable
    xchg si, ax
    mov [State.modeEntry], si
    cs lodsw
    mov [State.screenWidth], ax
    cs lodsw
    mov [State.screenHeight], ax
    cs lodsw
    mov [State.screenLastColumn], ax    ; and screenLastRow
    cs lodsw
    mov [State.modeClass], ax           ; and graphicsMode
    cs lodsb
    mov ah, al
    mov al, 0
    mov [State.videoSegment], ax
    cs lodsw
    mov [State.biosMode], ax
    cs lodsw
    mov [State.bytesPerRow], ax
    cs lodsb
    mov [State.bankCount], al
    cs lodsw
    mov [State.lastOffset], ax
    mov ax, [State.biosMode]
    call PointBiosAtDisplay
    mov ax, 5100h
    cmp byte [State.modeNumber], HERCULES_GRAPHICS_MODE
    jne .notify
    inc ax
.notify:
    int 10h
    test byte [bp + 15], MODE_STATE_ONLY
    jnz .windows
    call SwitchHardware
.windows:
    call ReadVesaWindows
.console:
    ; The console: the whole screen as the window, page 0, COLOR 7, 0, cursor as it is.
    xor ax, ax
    mov [State.windowLeft], ax          ; and windowTop
    mov [State.activePage], ax          ; and visiblePage
    mov [State.printColumn], al
    mov [State.wrapIndent], al
    mov [State.backgroundColour], al
    mov al, 07h
    mov [State.textAttribute], al
    mov [State.graphicsColour], al
    mov ax, [State.screenLastColumn]
    mov [State.windowRight], ax         ; and windowBottom
    mov ah, 03h
    mov bh, 0
    int 10h
    mov [State.cursorStart], ch
    mov [State.cursorEnd], cl
    and ch, 20h                         ; the BIOS's hidden-cursor bit
    cmp ch, 20h
    sbb al, al
    neg al
    mov [State.cursorVisible], al
    call InitMouse
    pop es
    pop bp
    pop di
    pop si
    pop dx
    pop cx
    pop bx
    pop ax
    ret

; With a second display or a monochrome adapter: the equipment byte's display bits
; (and the EGA information byte's bit 3) say 80 x 25 monochrome for BIOS mode 7 in AX,
; 80 x 25 colour for any other, so that the BIOS drives the right screen.  Keeps every
; register.
PointBiosAtDisplay:
    cmp byte [State.adapterCode], 0Fh
    jbe .oneDisplay
    push es
    push bx
    xor bx, bx
    mov es, bx
    mov bx, (20h << 8) | 0F7h           ; colour: BH = display bits, BL = EGA mask
    cmp ax, 7
    jne .set
    mov bx, (30h << 8) | 0FFh
    or byte [es:BDA_EGA_INFO], 08h
.set:
    and [es:BDA_EGA_INFO], bl
    and byte [es:BDA_EQUIPMENT], 0CFh
    or [es:BDA_EQUIPMENT], bh
    pop bx
    pop es
.oneDisplay:
    ret

; The mode switch of SetMode ([bp + 15] = flags): VESA or BIOS set-mode, then the
; character set of VESA graphics modes, or the Hercules card's graphics registers.
; Changes AX, BX, CX, DX, SI, DI, ES.
SwitchHardware:
    mov bx, [State.biosMode]
    cmp bh, 0
    je .bios
    test byte [bp + 15], MODE_KEEP_MEMORY
    jz .vesaClear
    or bh, 80h
.vesaClear:
    mov ax, 4F02h
    int 10h
    cmp byte [State.graphicsMode], 0
    je .done
    mov ax, 1124h                       ; ROM 8 x 16 characters, DL rows
    mov bl, 0
    mov dl, [State.screenLastRow]
    inc dx
    int 10h
    ret
.bios:
    xchg ax, bx
    test byte [bp + 15], MODE_KEEP_MEMORY
    jz .biosClear
    or al, 80h
.biosClear:
    mov ah, 00h
    int 10h
    cmp byte [State.modeNumber], HERCULES_GRAPHICS_MODE
    je ProgramHerculesGraphics
.done:
    ret

; MODE 20: the Hercules card's 720 x 348 graphics over the BIOS's mode 7, the screen
; cleared unless [bp + 15] keeps video memory.  Changes AX, CX, DX, SI, DI, ES.
ProgramHerculesGraphics:
    mov dx, HERCULES_MODE_PORT
    mov al, 02h                         ; graphics, screen off
    out dx, al
    mov si, HerculesGraphicsCrtc
    mov dl, HERCULES_CRTC_PORT & 0FFh
    xor ah, ah
.register:
    mov al, ah
    out dx, al
    inc dx
    cs lodsb
    out dx, al
    dec dx
    inc ah
    cmp ah, HERCULES_CRTC_COUNT
    jb .register
    test byte [bp + 15], MODE_KEEP_MEMORY
    jnz .show
    mov ax, 0B000h
    mov es, ax
    xor di, di
    mov cx, 4000h                       ; 32 KB
    xor ax, ax
    cld
    rep stosw
.show:
    mov dl, HERCULES_MODE_PORT & 0FFh
    mov al, 0Ah                         ; graphics, screen on
    out dx, al
    ret

; The VESA graphics modes 24-31: scan-line length, windows and banks from the mode
; information (also when the screen is left as it is, so that drawing finds them).
; Changes AX, BX, CX, DX, SI.
ReadVesaWindows:
    cmp byte [State.biosMode + 1], 0
    je .done
    cmp byte [State.modeNumber], 31
    ja .done
    mov cx, [State.biosMode]
    call VesaModeInfo
    mov si, VESA_BUFFER
    mov ax, [si + 10h]
    mov [State.bytesPerRow], ax
    mov ax, [si + 2]                    ; attributes of windows A and B
    mov [State.vesaWindowAttributesA], ax
    ; Window A reads when it exists and is readable (bits 0, 1), writes when it exists
    ; and is writable (bits 0, 2); otherwise window B does.
    mov bx, 0101h
    mov ah, al
    and al, 03h
    cmp al, 03h
    jne .readB
    dec bl
.readB:
    and ah, 05h
    cmp ah, 05h
    jne .writeB
    dec bh
.writeB:
    mov [State.vesaReadWindow], bx      ; and vesaWriteWindow
    mov bl, bh
    mov bh, 0
    shl bx, 1
    mov ax, [si + 8 + bx]               ; the writing window's segment
    mov [State.vesaWindowSegment], ax
    mov cx, [si + 4]                    ; granularity in KB
    mov [State.vesaGranularity], cx
    mov ax, [si + 6]                    ; window size in KB
    push ax
    jcxz .noGranularity
    xor dx, dx
    div cx
.noGranularity:
    mov [State.bankStep], ax
    mov cl, [State.bankCount]
    mov ch, 0
    mul cx
    mov [State.bankUnits], ax
    pop ax
    mov cl, 10
    shl ax, cl                          ; bytes; 64 KB gives 0
    mov [State.vesaWindowBytes], ax
    mov word [State.currentBank], 0
.done:
    ret

; AL = requested MODE number -> AL = the MODE the adapter shows.  Changes AH.
TranslateMode:
    push bx
    push dx
    cmp al, LAST_CLASSIC_MODE
    jbe .classic
    cmp al, MODE_COUNT - 1
    ja .fallBack
    call IsVesaAdapter
    jnc .fallBack
    push ax
    xor ah, ah
    add ax, 100h - (LAST_CLASSIC_MODE + 1)
    call VesaListHasMode
    pop ax
    jc .done
.fallBack:
    mov al, 3
.classic:
    mov dl, [State.adapterCode]
    mov ah, 2
    cmp dl, 0FFh                        ; a monochrome adapter alone
    je .ah
    cmp dl, 3                           ; a Hercules card alone
    jne .colour
    cmp al, 15
    jae .hercules
    cmp al, 5
    je .hercules
    cmp al, 7
    je .hercules
    cmp al, 13
    jne .ah
.hercules:
    mov al, HERCULES_GRAPHICS_MODE
    jmp short .done
.colour:
    cmp al, 2
    je .monochromeText
    cmp al, 10
    jne .notMonochromeText
.monochromeText:
    test dl, 30h                        ; the second display shows it
    jnz .ah
    mov al, 3
    jmp short .done
.notMonochromeText:
    cmp al, HERCULES_GRAPHICS_MODE
    jne .primary
    test dl, 20h
    jnz .done
.primary:
    and dl, 0Fh
    cmp dl, 8                           ; VESA: every mode as asked
    jae .done
    mov bx, ModeTranslationA
    cmp dl, 6                           ; MCGA
    jb .notMcga
    cmp al, 22
    jne .throughTable
    mov al, 21
    jmp short .done
.notMcga:
    cmp dl, 4                           ; VGA
    jb .ega
    cmp al, HERCULES_GRAPHICS_MODE
    jne .vgaTable
    mov al, 21
    jmp short .done
.vgaTable:
    mov bx, ModeTranslationB
.throughTable:
    cmp al, 21
    jae .done
    jmp short .translate
.ega:
    or dl, dl                           ; CGA: table A
    jz .translate
    mov bx, ModeTranslationB
.translate:
    cs xlatb
    jmp short .done
.ah:
    mov al, ah
.done:
    pop dx
    pop bx
    ret

; CF set when VESA mode AX is in the card's mode list (ended by 0FFFFh).  Keeps every
; register.
VesaListHasMode:
    push si
    push es
    les si, [State.vesaModeList]
.next:
    cmp word [es:si], 0FFFFh
    je .absent
    cmp [es:si], ax
    je .present
    inc si
    inc si
    jmp .next
.present:
    stc
    jmp short .done
.absent:
    clc
.done:
    pop es
    pop si
    ret

; ---- DEF PAGE ----------------------------------------------------------------------

; DEF PAGE READ: AL = page to show.  Changes AX, DX.
DefPageRead:
    call LimitPage
    mov [State.visiblePage], al
    cmp byte [State.modeClass], 2
    jne .bios
    mov dx, HERCULES_MODE_PORT          ; monochrome text, screen on, first page
    mov al, 29h
    out dx, al
    ret
.bios:
    mov ah, 05h
    int 10h
    ret

; DEF PAGE WRITE: AL = page to write.  Changes AX.
DefPageWrite:
    call LimitPage
    mov [State.activePage], al
    ret

; AL = page -> AL = the page the mode has.  Hercules graphics: page 1 lies at B800h,
; unless the card is the second display, whose pages stay at B000h.  Changes AH.
LimitPage:
    mov ah, [State.modeClass]
    cmp ah, 3
    je .hercules
    and al, 7                           ; 40-column text: 8 pages
    or ah, ah
    jz .done
    and al, 3                           ; 80-column colour text: 4 pages
    cmp ah, 1
    je .done
    mov al, 0                           ; the others: one
.done:
    ret
.hercules:
    and al, 3
    test byte [State.adapterCode], 20h
    jnz .herculesBios
    mov word [State.videoSegment], 0B000h
    or al, al
    jz .herculesBios
    mov al, 1
    mov byte [State.videoSegment + 1], 0B8h
.herculesBios:
    push ax
    mov ah, 43h
    int 10h
    pop ax
    ret

; ---- the cursor --------------------------------------------------------------------

; LOCATE's visibility argument: AL = 0 hides the cursor, any other value shows it.
; Changes AH.
CursorOnOff:
    mov [State.cursorVisible], al
    ; fall through

; The BIOS cursor: start line 15, end line 0 while hidden, else the stored shape.
; Changes AH.
ApplyCursor:
    push cx
    mov cx, 0F00h
    cmp byte [State.cursorVisible], 0
    je .set
    mov ch, [State.cursorStart]
    mov cl, [State.cursorEnd]
    and cx, 1F1Fh
.set:
    mov ah, 01h
    int 10h
    pop cx
    ret

; LOCATE's shape arguments: BX = first scan line, AX = last.  Changes AH.
CursorShape:
    mov [State.cursorStart], bl
    ; fall through

; AX = last scan line.  Changes AH.
CursorEndLine:
    mov [State.cursorEnd], al
    jmp short ApplyShownCursor

; AX = first scan line.  Changes AH.
CursorStartLine:
    mov [State.cursorStart], al
    ; fall through

; The BIOS cursor again while it is shown.  Changes AH.
ApplyShownCursor:
    cmp byte [State.cursorVisible], 0
    jne ApplyCursor
    ret

; ---- SCREEN function ---------------------------------------------------------------

; SCREEN(row, column, z): CX = row, BX = column, AX = z.  AX = the character there, or
; its attribute when z is not 0, read on the visible page; the cursor stays where it was.
; Changes BX, CX, DX.
ScreenFunction:
    xchg ax, cx                         ; AX = row, CX = z
; The LOCATE origin option inside ScreenFunction (90h 90h, or DEC BX and DEC AX), not an
; entry of its own: the rest of ScreenFunction.  Changes BX, DX.
ScreenFunctionOrigin:                   ; the LOCATE origin option: 90 90, or DEC BX, DEC AX
    nop
    nop
    push cx
    mov ah, al
    mov al, bl
    push ax                             ; row, column
    mov bh, [State.visiblePage]
    mov ah, 03h
    int 10h
    pop ax
    push dx                             ; the cursor as it was
    xchg dx, ax
    mov ah, 02h
    int 10h
    mov ah, 08h
    int 10h
    pop dx
    push ax
    mov ah, 02h
    int 10h
    pop ax
    pop cx
    jcxz .character
    mov al, ah
.character:
    mov ah, 0
    ret
