; GET and PUT: a rectangle of video memory into an integer or other array and back with
; one of five combining rules.  Both work on the bytes a rectangle touches, addressed
; one by one through PixelAddress (so interleaved rows and VESA banks come for free);
; planar modes repeat for planes 3 down to 0.  Text modes count in bytes: two a cell.
;
; The block: bytes per row - 1, rows, left-edge mask, right-edge mask, the left edge's
; pixel within its byte, the mode class, then the bytes row by row.

blockOffset:    dw 0                ; the array element: a far pointer, offset below 16
blockSegment:   dw 0
blockFirst:     dw 0                ; the rectangle's first byte column (in byte units)
blockTop:       dw 0
blockBytes:     dw 0                ; bytes per row in video memory
blockRows:      dw 0
blockLeftPixel: db 0
blockLeftMask:  db 0
blockRightMask: db 0
pixelShift:     db 0                ; log2 of the pixels a byte (text: bytes, 0)
planarBlock:    db 0                ; 1 in the planar classes 6-9
storedBytes:    dw 0                ; PUT: the block's bytes per row
putFirstImage:  dw 0                ; PUT: the stored byte under the first screen byte (-1 or 0)
putBitShift:    db 0                ; PUT: bits the image moves left, 0-7
putInvert:      db 0                ; PUT: FFh for PRESET
putCombine:     dw 0                ; PUT: the rule's routine, one of CombineRules

; pixelShift := log2 of the pixels a byte (class 4: 2, class 10 and text: 0, else 3);
; CX := the planes to copy (4 in the planar classes 6-9, else 1) and planarBlock.
; Keeps the other registers.
BlockLayout:
    push ax
    mov cx, 1
    mov al, 0
    mov ah, [State.modeClass]
    cmp byte [State.graphicsMode], 0
    je .store
    cmp ah, 10
    je .store
    mov al, 3
    cmp ah, 4
    jne .eight
    dec ax
    jmp .store
.eight:
    cmp ah, 6
    jb .store
    mov cl, 4
    mov ch, 1
.store:
    mov [cs:pixelShift], al
    mov [cs:planarBlock], ch
    mov ch, 0
    pop ax
    ret

; BX, CX = left and right x in byte units (pixels in graphics, bytes in text) ->
; blockFirst, blockBytes, blockLeftPixel and the two edge masks (one byte wide: both the
; AND of the two).  Changes BX, CX.
BlockGeometry:
    push ax
    push dx
    mov dx, cx
    mov cl, [cs:pixelShift]
    mov ax, bx
    shr ax, cl
    mov [cs:blockFirst], ax
    neg ax
    mov ch, dl                      ; right x, low byte
    shr dx, cl
    add ax, dx
    inc ax
    mov [cs:blockBytes], ax
    mov al, 1
    shl al, cl
    dec ax                          ; AL = pixels a byte - 1
    and bl, al
    mov [cs:blockLeftPixel], bl
    and ch, al
    sub al, ch                      ; AL = unused pixels at the right
    call .bits
    xchg ax, bx                     ; BL = those bits, AL = the left pixel
    call .bits                      ; AL = bits before the left edge
    mov cl, al
    mov al, 0FFh
    shr al, cl
    mov cl, bl
    mov ah, 0FFh
    shl ah, cl
    cmp word [cs:blockBytes], 1
    jne .masks
    and al, ah
    mov ah, al
.masks:
    mov [cs:blockLeftMask], ax      ; and blockRightMask
    pop dx
    pop ax
    ret
.bits:                              ; AL pixels -> AL bits
    mov ah, 8
    shr ah, cl
    mul ah
    ret

; Text modes: BX = 2 x BX and CX = 2 x CX + 1 (the cells' bytes).  Keeps the other
; registers.
TextUnits:
    cmp byte [State.graphicsMode], 0
    jne .done
    shl bx, 1
    shl cx, 1
    inc cx
.done:
    ret

; SI = byte column (in the row's byte units), AX = y -> ES:DI = that byte of video
; memory.  Changes CX, DX.
BlockByte:
    push ax
    push bx
    cmp byte [State.graphicsMode], 0
    je .text
    mov bx, si
    mov cl, [cs:pixelShift]
    shl bx, cl
    call PixelAddress
    jmp .done
.text:
    mul word [State.bytesPerRow]
    add ax, si
    xchg ax, di
    mov es, [State.videoSegment]
.done:
    pop bx
    pop ax
    ret

; DX:AX = an array element -> blockOffset:blockSegment, the offset below 16.  Changes
; AX, CX, DX.
SetBlockPointer:
    mov cx, ax
    and ax, 0Fh
    mov [cs:blockOffset], ax
    mov ax, cx
    mov cl, 4
    shr ax, cl
    add dx, ax
    mov [cs:blockSegment], dx
    ret

; The pointer advanced by AX bytes and normalised again.  Changes AX, CX, DX.
AdvanceBlockPointer:
    add ax, [cs:blockOffset]
    mov dx, [cs:blockSegment]
    jmp SetBlockPointer

; CX - 1 = the plane, in the planar classes: read map select := it.  Keeps every
; register.
SelectReadPlane:
    cmp byte [cs:planarBlock], 0
    je .done
    push ax
    push dx
    mov ah, cl
    dec ah
    mov al, 4
    mov dx, 3CEh
    out dx, ax
    pop dx
    pop ax
.done:
    ret

; The same, and the map mask := that plane alone.  Keeps every register.
SelectPlane:
    call SelectReadPlane
    cmp byte [cs:planarBlock], 0
    je .done
    push ax
    push cx
    push dx
    mov ah, 1
    dec cx
    shl ah, cl
    mov al, 2
    mov dx, 3C4h
    out dx, ax
    pop dx
    pop cx
    pop ax
.done:
    ret

; GET (x1, y1)-(x2, y2), array: the first corner is LastPoint; CX = x2, BX = y2
; (logical), AX = the element's offset: GetBlock for an integer array in the data
; segment, GetBlockFar with DX = the element's paragraph in the array area.  Negative
; first-corner values count as 0, the second corner is cut to the screen; corners in
; the wrong order store nothing.  Changes AX, BX, CX, DX, SI, DI.
GetBlockFar:
    add dx, [State.arrayAreaSegment]
    jmp GetBlock.element
; GET for an integer array: AX = the element's offset in the data segment, the rest as
; for GetBlockFar.  Changes AX, BX, CX, DX, SI, DI.
GetBlock:
    mov dx, ds
.element:
    push es
    push ax
    push dx
    xchg ax, bx
    mov bx, cx
    call ScalePoint
    mov cx, [State.screenWidth]
    dec cx
    cmp bx, cx
    jl .rightOn
    mov bx, cx
.rightOn:
    mov cx, [State.screenHeight]
    dec cx
    cmp ax, cx
    jl .bottomOn
    xchg ax, cx
.bottomOn:
    mov cx, bx                      ; CX = x2, AX = y2
    mov bx, [cs:lastPointX]
    mov dx, [cs:lastPointY]
    test bx, bx
    jns .leftOn
    xor bx, bx
.leftOn:
    test dx, dx
    jns .topOn
    xor dx, dx
.topOn:
    sub ax, dx
    jl .nothing
    cmp bx, cx
    jg .nothing
    inc ax
    mov [cs:blockRows], ax
    mov [cs:blockTop], dx
    push cx
    call BlockLayout
    pop cx
    call TextUnits
    call BlockGeometry
    pop dx
    pop ax
    call SetBlockPointer
    les di, [cs:blockOffset]        ; the header
    mov ax, [cs:blockBytes]
    dec ax
    stosw
    mov ax, [cs:blockRows]
    stosw
    mov ax, [cs:blockLeftMask]
    stosw
    mov al, [cs:blockLeftPixel]
    mov ah, [State.modeClass]
    stosw
    mov ax, 8
    call AdvanceBlockPointer
    call BlockLayout
.plane:
    call SelectReadPlane
    push cx
    mov ax, [cs:blockTop]
    mov bx, [cs:blockRows]
.row:
    xor si, si
.byte:
    push si
    add si, [cs:blockFirst]
    call BlockByte
    pop si
    mov cl, [es:di]
    les di, [cs:blockOffset]
    add di, si
    mov [es:di], cl
    inc si
    cmp si, [cs:blockBytes]
    jb .byte
    push ax
    mov ax, si
    call AdvanceBlockPointer
    pop ax
    inc ax
    dec bx
    jnz .row
    pop cx
    loop .plane
    jmp ReadPlaneZero
.nothing:
    pop dx
    pop ax
    pop es
    ret

; PUT (x, y), array [, rule]: the position is LastPoint; CL = rule (0 PSET, 1 PRESET,
; 2 AND, 3 OR, 4 XOR; above 4 counts as 4), AX = the element's offset: PutBlock for an
; integer array, PutBlockFar with DX = the element's paragraph in the array area.  The
; image moves within its bytes to start at x; screen bits outside it stay.  A block that
; would reach outside the screen is not drawn.  Changes AX, BX, CX, DX, SI, DI.
PutBlockFar:
    add dx, [State.arrayAreaSegment]
    jmp PutBlock.element
; PUT for an integer array: AX = the element's offset in the data segment, the rest as
; for PutBlockFar.  Changes AX, BX, CX, DX, SI, DI.
PutBlock:
    mov dx, ds
.element:
    push es
    cmp cl, 4
    jbe .rule
    mov cl, 4
.rule:
    mov bl, cl
    mov bh, 0
    mov ch, bh
    cmp bl, 1
    jne .plain
    dec ch
.plain:
    mov [cs:putInvert], ch
    push ax
    mov al, 3
    mul bl
    add ax, CombineRules
    mov [cs:putCombine], ax         ; the rule, chosen once
    pop ax
    call SetBlockPointer
    les si, [cs:blockOffset]
    mov ax, [es:si]
    inc ax
    mov [cs:storedBytes], ax
    mov ax, [es:si + 2]
    mov [cs:blockRows], ax
    mov dh, [es:si + 5]             ; the right-edge mask
    mov dl, [es:si + 6]             ; the stored left pixel
    push dx
    mov ax, 8
    call AdvanceBlockPointer
    call BlockLayout
    pop dx                          ; DH = the right-edge mask, DL = the stored left pixel
    mov [cs:putBitShift], dl        ; (kept here until the shift is known)
    xor ax, ax
.unused:                            ; AX = the mask's unused bits at the right
    cmp al, 8
    je .counted
    shr dh, 1
    jc .counted
    inc ax
    jmp .unused
.counted:
    mov cl, 3
    sub cl, [cs:pixelShift]         ; log2 of the bits a unit
    shr ax, cl
    mov bx, [cs:storedBytes]
    mov cl, [cs:pixelShift]
    shl bx, cl
    sub bx, ax
    mov al, dl
    mov ah, 0
    sub bx, ax                      ; BX = the image's width in units
    mov ax, [cs:lastPointX]
    mov di, [State.screenWidth]
    cmp byte [State.graphicsMode], 0
    jne .inside
    shl ax, 1
    shl di, 1
.inside:                            ; x >= 0, x + width <= the screen's units, rows likewise
    test ax, ax
    js .refuse
    mov cx, ax
    add cx, bx
    cmp cx, di
    ja .refuse
    dec cx
    mov si, [cs:lastPointY]
    test si, si
    js .refuse
    add si, [cs:blockRows]
    cmp si, [State.screenHeight]
    ja .refuse
    xchg ax, bx
    call BlockGeometry
    mov al, [cs:putBitShift]        ; bits the image moves: (stored - new left pixel) x bits a unit
    sub al, [cs:blockLeftPixel]
    mov cl, 3
    sub cl, [cs:pixelShift]
    shl al, cl
    cbw
    cwd
    mov [cs:putFirstImage], dx
    and al, 7
    mov [cs:putBitShift], al
    cmp byte [cs:planarBlock], 0
    je .planes
    mov dx, 3CEh                    ; replace, write mode 0, no set/reset, every bit
    mov ax, 0003h
    out dx, ax
    mov al, 5
    out dx, ax
    mov al, 1
    out dx, ax
    mov ax, 0FF08h
    out dx, ax
.planes:
    call BlockLayout
.plane:
    call SelectPlane
    push cx
    mov ax, [cs:lastPointY]
    mov bx, [cs:blockRows]
.row:
    push bx
    xor si, si
.byte:
    push ax
    mov ax, si
    add ax, [cs:putFirstImage]
    call ImageWord
    mov cl, [cs:putBitShift]
    shl ax, cl
    xor ah, [cs:putInvert]
    mov bh, ah                      ; BH = the image byte
    pop ax
    push si
    add si, [cs:blockFirst]
    call BlockByte
    pop si
    mov dl, 0FFh                    ; DL = the bits of this byte that belong to the image
    test si, si
    jnz .notFirst
    and dl, [cs:blockLeftMask]
.notFirst:
    mov cx, si
    inc cx
    cmp cx, [cs:blockBytes]
    jne .notLast
    and dl, [cs:blockRightMask]
.notLast:
    push ax
    mov al, [es:di]
    mov bl, al
    mov ah, bh
    call [cs:putCombine]
    xor al, bl
    and al, dl
    xor al, bl
    mov [es:di], al
    pop ax
    inc si
    cmp si, [cs:blockBytes]
    jb .byte
    push ax
    mov ax, [cs:storedBytes]
    call AdvanceBlockPointer
    pop ax
    inc ax
    pop bx
    dec bx
    jnz .row
    pop cx
    loop .plane
    jmp ReadPlaneZero
.refuse:
    pop es
    ret

; PUT's rules: AL = the screen byte, AH = the image byte (already inverted for PRESET)
; -> AL = the two combined (PSET, PRESET, AND, OR, XOR, 3 bytes each).  Keeps the other
; registers.
CombineRules:
    mov al, ah
    ret
    mov al, ah
    ret
    and al, ah
    ret
    or al, ah
    ret
    xor al, ah
    ret

; AX = k -> AX = stored bytes k and k + 1 of the current row, high and low (a byte
; outside the row counts as 0).  Keeps the other registers.
ImageWord:
    push bx
    push cx
    push es
    les bx, [cs:blockOffset]
    add bx, ax
    xchg ax, cx
    xor ax, ax
    cmp cx, [cs:storedBytes]
    jae .second
    mov ah, [es:bx]
.second:
    inc cx
    cmp cx, [cs:storedBytes]
    jae .done
    mov al, [es:bx + 1]
.done:
    pop es
    pop cx
    pop bx
    ret

; After GET and PUT: in the planar classes read map 0 and every plane enabled for
; writing again (the other modes keep their own map mask); ES as the caller pushed it.
; Changes AX, DX.
ReadPlaneZero:
    cmp byte [cs:planarBlock], 0
    je .done
    mov dx, 3CEh
    mov ax, 0004h
    out dx, ax
    mov dl, 0C4h
    mov ax, 0F02h
    out dx, ax
.done:
    pop es
    ret
