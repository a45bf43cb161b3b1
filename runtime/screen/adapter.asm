; Video adapter detection: the AdapterCode word that CARDTYPE reads, the primary
; adapter type, the VESA mode list; and the VESA mode test behind USR 0.
;
; AdapterCode, low byte: the primary adapter's type in bits 0-3 (0 CGA, 1 EGA, 2 EGA
; with a monochrome monitor, 3 Hercules alone, 4 VGA or 256 KB EGA, 5 the same with a
; monochrome monitor, 6 MCGA, 7 MCGA with a monochrome monitor, 8-15 VESA with
; 256 KB << (type - 8) of video memory), plus 10h for a second, monochrome display
; or 20h when that one is a Hercules card.  00FFh: a monochrome adapter alone;
; 0FFFFh: no adapter answers.

BDA_EQUIPMENT   equ 410h            ; offsets in segment 0
BDA_EGA_INFO    equ 487h
BDA_VGA_FLAGS   equ 489h
VECTOR_VIDEO    equ 10h * 4
VECTOR_FONT     equ 43h * 4

MONO_STATUS_PORT    equ 3BAh
COLOUR_STATUS_PORT  equ 3DAh
HERCULES_CONFIG_PORT equ 3BFh

ADAPTER_DETECTED    equ 0A5h        ; State.adapterDetected once the probes have run
VESA_OK             equ 004Fh
VESA_BUFFER         equ State.secondStringBuffer  ; 256-byte information blocks

; Finds the adapters once per data segment.  Sets the text attribute to 07h and the
; foreground colour to 0FFh.  Keeps every register.
DetectAdapter:
    cmp byte [State.adapterDetected], ADAPTER_DETECTED
    jne .probe
    ret
.probe:
    push ax
    push si
    mov byte [State.textAttribute], 07h
    mov byte [State.graphicsColour], 0FFh
    mov si, ProbeAdapters
    call WithColourCardBits
    mov [State.adapterCode], ax
    and al, 0Fh                     ; 0FFh and 0FFFFh give type 15
    mov [State.adapterType], al
    mov byte [State.adapterDetected], ADAPTER_DETECTED
    pop si
    pop ax
    ret

; Calls the routine at SI with bit 4 of the BIOS equipment byte and bit 3 of the EGA
; information byte cleared, so that the BIOS answers for the colour card while it runs,
; and restores both.  The routine returns AX; BX and ES are kept for the caller.  Changes
; what the routine changes besides them.
WithColourCardBits:
    push bx
    push es
    xor bx, bx
    mov es, bx
    push word [es:BDA_EQUIPMENT]
    push word [es:BDA_EGA_INFO]
    and byte [es:BDA_EQUIPMENT], 0EFh
    and byte [es:BDA_EGA_INFO], 0F7h
    call si
    xor bx, bx
    mov es, bx
    pop word [es:BDA_EGA_INFO]
    pop word [es:BDA_EQUIPMENT]
    pop es
    pop bx
    ret

; The probes, first answer wins.  Returns AX = AdapterCode; records the VESA mode list.
; Changes BX, SI.
ProbeAdapters:
    push cx
    push dx
    push di
    push es
    xor ax, ax
    mov [State.vesaModeList], ax
    mov [State.vesaModeList + 2], ax
    ; VESA: controller information with the signature and version 1.1 or later.
    push ds
    pop es
    mov di, VESA_BUFFER
    mov ax, 4F00h
    int 10h
    cmp ax, VESA_OK
    jne .ps2
    cmp word [di], 'VE'
    jne .ps2
    cmp word [di + 2], 'SA'
    jne .ps2
    cmp word [di + 4], 0101h
    jb .ps2
    les ax, [di + 0Eh]
    mov [State.vesaModeList], ax
    mov [State.vesaModeList + 2], es
    mov dx, [di + 12h]              ; video memory in 64 KB units
    mov al, 5                       ; 8 + (index of the highest bit - 2), within 8-15
.bit:
    inc ax
    shr dx, 1
    jnz .bit
    cmp al, 8
    jae .notBelow
    mov al, 8
.notBelow:
    cmp al, 15
    jbe .second
    mov al, 15
    jmp .second
.ps2:
    ; PS/2 systems: the model byte of the system configuration table.
    stc
    mov ah, 0C0h
    int 15h
    jc .rom
    or ah, ah
    jnz .rom
    mov ax, [es:bx + 2]             ; model, submodel
    mov dl, 6
    cmp al, 0FAh                    ; MCGA
    je .ps2Found
    mov dl, 4
    cmp al, 0F8h                    ; VGA
    je .ps2Found
    cmp al, 0FCh
    jne .rom
    cmp ah, 4
    jb .rom
.ps2Found:
    xor ax, ax
    mov es, ax
    test byte [es:BDA_VGA_FLAGS], 04h  ; monochrome monitor
    jz .ps2Type
    inc dx
.ps2Type:
    mov al, dl
    jmp .second
.rom:
    ; The video ROM's name, the EGA BIOS, the BIOS data, the vectors, the CGA port.
    mov dx, 1
    mov si, RomTextEga
    call FindInVideoRom
    jc .found
    mov dl, 4
    mov si, RomTextVga
    call FindInVideoRom
    jc .found
    mov ax, 1200h
    mov bl, 10h
    int 10h
    cmp bl, 10h
    je .egaByte
    mov dl, 1
    cmp bl, 3                       ; 256 KB
    jne .found
    mov dl, 4
    jmp short .found
.egaByte:
    xor ax, ax
    mov es, ax
    mov ah, [es:BDA_EGA_INFO]
    or ah, ah
    jz .ibm
    mov dl, 1
    test ah, 02h                    ; monochrome monitor
    jz .egaMemory
    inc dx
.egaMemory:
    and ah, 60h
    cmp ah, 60h                     ; 256 KB
    jne .found
    add dl, 3
    jmp short .found
.ibm:
    mov dl, 1
    mov si, RomTextIbm
    call FindInVideoRom
    jc .found
    mov ax, [es:VECTOR_FONT + 2]
    call IsRomSegment
    je .found
    mov ax, [es:VECTOR_VIDEO + 2]
    call IsRomSegment
    je .found
    mov dx, COLOUR_STATUS_PORT
    in al, dx
    mov dx, 0                       ; CGA
    cmp al, 0FFh
    jne .found
    ; No colour adapter: a monochrome card, a Hercules card, or nothing.
    mov ax, 0FFFFh
    call MonoCardAnswers
    jnc .done
    mov ax, 00FFh
    call HerculesTest
    jc .done
    mov ax, 3
    mov dx, HERCULES_CONFIG_PORT
    out dx, al                      ; full graphics
    jmp short .done
.found:
    mov al, dl
.second:
    ; A monochrome display beside the primary adapter.
    xor ah, ah
    call MonoCardAnswers
    jnc .done
    or al, 10h
    call HerculesTest
    jc .done
    xor al, 30h                     ; 10h becomes 20h
    push ax
    mov al, 1                       ; graphics allowed, first page
    mov dx, HERCULES_CONFIG_PORT
    out dx, al
    pop ax
.done:
    pop es
    pop di
    pop dx
    pop cx
    ret

RomTextEga: db 'EGA'
RomTextVga: db 'VGA'
RomTextIbm: db 'IBM'

; ZF set when the segment in AX is C000h or E000h.  Keeps every register.
IsRomSegment:
    cmp ax, 0C000h
    je .done
    cmp ax, 0E000h
.done:
    ret

; CF set when the three characters at CS:SI lie within the first 256 bytes of the
; video ROM at C000:0000h.  Keeps every register.
FindInVideoRom:
    push ax
    push bx
    push di
    push es
    mov ax, 0C000h
    mov es, ax
    mov ax, [cs:si]
    mov bl, [cs:si + 2]
    xor di, di
.next:
    cmp [es:di], ax
    jne .skip
    cmp [es:di + 2], bl
    stc
    je .done
.skip:
    inc di
    cmp di, 256 - 2
    jb .next                        ; (CF clear when the loop ends)
.done:
    pop es
    pop di
    pop bx
    pop ax
    ret

; CF set when the monochrome status port answers (does not read 0FFh).  Keeps every
; register.
MonoCardAnswers:
    push ax
    push dx
    mov dx, MONO_STATUS_PORT
    in al, dx
    cmp al, 0FFh
    pop dx
    pop ax
    ret

; CF clear for a Hercules card: bit 7 of its status port (vertical retrace) changes
; within 256 x 256 reads, and B000:3FFFh and B000:7FFFh are distinct memory (an MDA
; repeats its 4 KB).  Keeps every register.
HerculesTest:
    push ax
    push cx
    push dx
    push es
    mov dx, MONO_STATUS_PORT
    in al, dx
    and al, 80h
    mov ah, al
    xor cx, cx
.watch:
    in al, dx
    and al, 80h
    cmp al, ah
    jne .changed
    loop .watch
    stc
    jmp short .done
.changed:
    mov ax, 0B000h
    mov es, ax
    mov al, [es:3FFFh]
    mov ah, [es:7FFFh]
    mov byte [es:3FFFh], 0AAh
    mov byte [es:7FFFh], 55h
    cmp byte [es:3FFFh], 0AAh       ; CF clear
    mov [es:7FFFh], ah
    mov [es:3FFFh], al
    je .done
    stc
.done:
    pop es
    pop dx
    pop cx
    pop ax
    ret

; CF set when the primary adapter is a VESA card.  Keeps every register.
IsVesaAdapter:
    push ax
    mov al, [State.adapterCode]
    cmp al, 0FFh
    je .no
    and al, 0Fh
    cmp al, 8
    cmc
    pop ax
    ret
.no:
    clc
    pop ax
    ret

; VESA mode information (4F01h) of mode CX into VESA_BUFFER; AX = the BIOS's status.
; Keeps the other registers.
VesaModeInfo:
    push di
    push es
    push ds
    pop es
    mov di, VESA_BUFFER
    mov ax, 4F01h
    int 10h
    pop es
    pop di
    ret

; USR 0: AX = MODE number.  AX = -1 below MODE 24; 0 when there is no VESA card or it
; does not know the mode; 1 when it knows the mode, 2 when the hardware can show it.
; Keeps the other registers.
VesaModeTest:
    cmp ax, 24
    jge .vesaNumber
    mov ax, -1
    ret
.vesaNumber:
    call IsVesaAdapter
    jnc .unknown
    push cx
    push si
    add ax, 100h - 24
    xchg cx, ax
    mov si, VesaModeInfo
    call WithColourCardBits
    pop si
    pop cx
    cmp ax, VESA_OK
    jne .unknown
    mov ax, [VESA_BUFFER]           ; mode attributes, bit 0: supported
    and ax, 1
    inc ax
    ret
.unknown:
    xor ax, ax
    ret
