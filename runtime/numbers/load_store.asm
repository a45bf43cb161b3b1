; Loads and stores of single and double variables, array elements and inline
; constants, and the conversions of A between its 8087 form (a double at A+3) and its
; software form.  A software store truncates the mantissa and writes the exponent
; modulo the field's width; the 8087 rounds a single to nearest.

; 8087 version of LoadSingle.  Changes SI, ES.
LoadSingle8087:
    mov si, ax
    mov es, [State.floatAreaSegment]
    FPU fld dword [es:si]
    jmp FpuStoreA
; A = the single at AX in the FloatArea.  Changes AX, BX, CX, DX, SI, DI, ES.
FLOAT_PRIMITIVE LoadSingle
    mov di, FA + SLOT_MANTISSA + 4
    mov cx, 2
    call CopyFromFloatArea
    xor ax, ax
    mov [FA + SLOT_MANTISSA], ax
    mov [FA + SLOT_MANTISSA + 2], ax
    mov cl, 7
    mov bx, 3FFFh - 127 + 8
    jmp short UnpackA

; 8087 version of LoadDouble: the double is A's 8087 form.  Changes AX, CX, SI, DI, ES.
LoadDouble8087:
    mov di, FA + SLOT_MANTISSA
    mov cx, 4
    jmp short CopyFromFloatArea
; A = the double at AX in the FloatArea.  Changes AX, BX, CX, DX, SI, DI, ES.
FLOAT_PRIMITIVE LoadDouble
    call LoadDouble8087
; A in software form from the double at A+3 (A's 8087 form).  Changes AX, BX, CX, DX,
; SI, DI.
SoftFromDouble:
    mov cl, 4
    mov bx, 3FFFh - 1023 + 11
; A in software form from the IEEE bits at A+3 (a double, or a single at A+7 with zeros
; below it): CL = the lowest bit of the exponent field in the top word (4 or 7), BX =
; 3FFFh - the format's bias + 15 - CL (the normaliser moves the leading 1 up to bit
; 63).  Changes AX, BX, CX, DX, SI, DI.
UnpackA:
    mov dx, [FA + SLOT_MANTISSA + 6]
    mov al, dh
    and al, 80h
    mov [FA + SLOT_SIGN], al
    mov si, 1
    shl si, cl                      ; the implicit leading 1
    mov ax, dx
    and ah, 7Fh
    shr ax, cl                      ; the exponent field
    jz LoadZero
    add bx, ax
    lea di, [si - 1]
    and dx, di
    or dx, si
    mov si, bx
    mov ax, [FA + SLOT_MANTISSA]
    mov bx, [FA + SLOT_MANTISSA + 2]
    mov cx, [FA + SLOT_MANTISSA + 4]
    xor di, di
    jmp NormaliseToA

; CX words from AX in the FloatArea to DI in the data segment.  Changes AX, CX, SI, DI,
; ES.
CopyFromFloatArea:
    mov si, ax
    push ds
    pop es
    mov ds, [State.floatAreaSegment]
    rep movsw
    push es
    pop ds
    ret

; 8087 version of StoreSingle (rounded to nearest).  Changes ES.
StoreSingle8087:
    mov es, [State.floatAreaSegment]
    FPU fld qword [FA + SLOT_MANTISSA]
    FPU fstp dword [es:di]
    fwait
    ret
; Stores A as a single at DI in the FloatArea, rounded to the nearest single (ties to
; even) as the 8087 stores it; A keeps the rounded value.  Changes AX, BX, CX, DX, SI,
; DI, ES.
FLOAT_PRIMITIVE StoreSingle
    mov bl, [FA + SLOT_MANTISSA + 5]    ; bit 0: the single's last bit (mantissa bit 40)
    mov ax, 0FFFFh
    mov cx, ax
    mov dx, 7Fh                     ; 2^39 - 1
    call RoundForStore
    push di
    mov cx, 7
    mov si, 3FFFh - 127 + 1
    call PackA
    pop di
    mov es, [State.floatAreaSegment]
    jmp short WriteSingleBits

; 8087 version of StoreDouble: A's 8087 form is the double.  Changes CX, SI, DI, ES.
StoreDouble8087:
    mov si, FA + SLOT_MANTISSA
    mov cx, 4
    mov es, [State.floatAreaSegment]
    rep movsw
    ret
; Stores A as a double at DI in the FloatArea, rounded to the nearest double (ties to
; even) as the 8087 stores it; A keeps the rounded value.  Changes AX, BX, CX, DX, SI,
; DI, ES.
FLOAT_PRIMITIVE StoreDouble
    mov bl, [FA + SLOT_MANTISSA + 1]
    mov cl, 3
    shr bl, cl                      ; bit 0: the double's last bit (mantissa bit 11)
    mov ax, 3FFh                    ; 2^10 - 1
    xor cx, cx
    cwd
    call RoundForStore
    push di
    call PackDouble
    pop di
    mov es, [State.floatAreaSegment]
; Writes the double DX:CX:BX:AX to ES:DI.  Changes AX, BX, CX, DX, DI.
WriteDoubleBits:
    stosw
    xchg ax, bx
    stosw
; Writes the single DX:CX to ES:DI.  Changes AX, CX, DX, DI.
WriteSingleBits:
    xchg ax, cx
    stosw
    xchg ax, dx
    stosw
    ret

; Rounds A's mantissa for a store: adds DX:CX:AX (half a unit of the stored last place,
; less one) and bit 0 of BL (the stored last bit), so that the truncation that packs it
; gives the nearest value, ties to even; a carry out of the top gives the next power of
; two.  A zero and the overflow value stay as they are.  Changes AX, BX, CX, DX, SI.
RoundForStore:
    mov si, [FA + SLOT_EXPONENT]
    dec si
    cmp si, 43FEh                   ; 0 and 43FFh
    jae .done
    and bx, 1
    add ax, bx
    adc cx, 0
    adc dx, 0
    add [FA + SLOT_MANTISSA], ax
    adc [FA + SLOT_MANTISSA + 2], cx
    adc [FA + SLOT_MANTISSA + 4], dx
    adc word [FA + SLOT_MANTISSA + 6], 0
    jnc .done
    mov byte [FA + SLOT_MANTISSA + 7], 80h
    inc word [FA + SLOT_EXPONENT]
.done:
    ret

; The double at A+3 (A's 8087 form) from A in software form, truncated.  Changes AX, BX,
; CX, DX, SI, DI, ES.
SoftToDouble:
    call PackDouble
    mov di, FA + SLOT_MANTISSA
    push ds
    pop es
    jmp short WriteDoubleBits

; The double of A in software form, truncated: DX:CX:BX:AX.  Changes SI, DI.
PackDouble:
    mov cx, 4
    mov si, 3FFFh - 1023 + 1
; The IEEE bits of A in software form, the mantissa truncated: DX:CX:BX:AX for a double
; (CX = 4, SI = 3C01h), DX:CX for a single (CX = 7, SI = 3F81h); CX is the lowest bit of
; the exponent field in the top word, SI = 3FFFh - the bias + 1.  Zero gives zeros.
; Changes SI, DI.
PackA:
    mov di, [FA + SLOT_EXPONENT]
    test di, di
    jnz .value
    xor ax, ax
    xor bx, bx
    xor cx, cx
    cwd
    ret
.value:
    sub di, si
    shl di, cl                      ; (exponent field - 1) at its place
    mov si, cx
    mov ax, [FA + SLOT_MANTISSA + 1]    ; the mantissa shifted right by 8 bits
    mov bx, [FA + SLOT_MANTISSA + 3]
    mov cx, [FA + SLOT_MANTISSA + 5]
    mov dx, [FA + SLOT_MANTISSA + 7]    ; the carry byte above it is 0
.shift:
    cmp si, 7
    je .place
    shr dx, 1
    rcr cx, 1
    rcr bx, 1
    rcr ax, 1
    inc si
    jmp short .shift
.place:
    add dx, di                      ; the leading 1 adds the missing 1 to the field
    and dh, 7Fh
    or dh, [FA + SLOT_SIGN]
    ret

; The element accesses: DX = the element's paragraph in the ArrayArea, AX (loads) or
; DI (stores) its offset.  Each runs its FloatArea routine with the FloatArea segment
; pointed at the element's paragraph for the time of the call.
; A = the single array element.  Changes AX, BX, CX, DX, SI, DI, ES.
LoadSingleElement:
    mov bx, LoadSingle
    jmp short ElementAccess
; A = the double array element.  Changes AX, BX, CX, DX, SI, DI, ES.
LoadDoubleElement:
    mov bx, LoadDouble
    jmp short ElementAccess
; Stores A into the single array element.  Changes AX, BX, CX, DX, SI, DI, ES.
StoreSingleElement:
    mov bx, StoreSingle
    jmp short ElementAccess
; Stores A into the double array element.  Changes AX, BX, CX, DX, SI, DI, ES.
StoreDoubleElement:
    mov bx, StoreDouble
; Runs the load or store BX for the element at paragraph DX of the ArrayArea.  Changes
; AX, BX, CX, DX, SI, DI, ES.
ElementAccess:
    add dx, [State.arrayAreaSegment]
; Runs the load or store BX with the FloatArea segment set to DX meanwhile.  Changes AX,
; BX, CX, DX, SI, DI, ES.
AccessInSegment:
    push word [State.floatAreaSegment]
    mov [State.floatAreaSegment], dx
    call bx
    pop word [State.floatAreaSegment]
    ret

; A = the double in the 8 bytes after the call; returns past them.  Changes AX, BX,
; CX, DX, SI, DI, ES.
LoadInlineDouble:
    pop ax
    push ax
    mov dx, cs
    mov bx, LoadDouble
    call AccessInSegment
    pop ax
    add ax, 8
    jmp ax
