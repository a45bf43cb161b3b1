; Addition and subtraction.  Generated code pushes the left operand (PushFloat) and
; computes the right one into A; the entry pops the left one into B itself.

; 8087 version of FloatAdd.  Changes AX, CX, DX, SI, DI.
FloatAdd8087:
    call PopLeftOperand
    call FpuLoadBA
    FPU faddp st1
    jmp FpuStoreA
; A = left + A, the left operand's 12 bytes on the stack below the return address
; (they are popped).  Changes AX, BX, CX, DX, SI, DI, B.
FLOAT_PRIMITIVE FloatAdd
    call PopLeftOperand
    jmp short SoftAddBA

; 8087 version of FloatSubtract.  Changes AX, CX, DX, SI, DI.
FloatSubtract8087:
    call PopLeftOperand
    call FpuLoadBA
    FPU fsubp st1
    jmp FpuStoreA
; A = left - A, the left operand on the stack as for FloatAdd.  Changes AX, BX, CX, DX,
; SI, DI, B.
FLOAT_PRIMITIVE FloatSubtract
    call PopLeftOperand
    call SoftNegate
; A = B + A in software, not rounded: the operand of the smaller magnitude is shifted
; right to the other's exponent (the bits shifted out are lost), the mantissas are
; added (equal signs) or the smaller is subtracted from the larger, which gives the
; sign; then the sum is normalised.  Changes AX, BX, CX, DX, SI, DI, B.
SoftAddBA:
    mov si, FA
    mov di, FB
    call CompareMagnitudes
    jae .ordered
    xchg si, di                     ; SI = the larger magnitude, DI = the smaller
.ordered:
    mov cx, [si + SLOT_EXPONENT]
    cmp word [di + SLOT_EXPONENT], 0
    je .larger
    sub cx, [di + SLOT_EXPONENT]
    cmp cx, 64
    jae .larger
    push bp
    mov bp, cx
    mov ax, [di + SLOT_MANTISSA]
    mov bx, [di + SLOT_MANTISSA + 2]
    mov cx, [di + SLOT_MANTISSA + 4]
    mov dx, [di + SLOT_MANTISSA + 6]
.bytes:
    cmp bp, 8
    jb .bits
    mov al, ah
    mov ah, bl
    mov bl, bh
    mov bh, cl
    mov cl, ch
    mov ch, dl
    mov dl, dh
    mov dh, 0
    sub bp, 8
    jmp short .bytes
.bits:
    dec bp
    js .aligned
    shr dx, 1
    rcr cx, 1
    rcr bx, 1
    rcr ax, 1
    jmp short .bits
.aligned:
    pop bp
    mov di, [di + SLOT_SIGN]
    xor di, [si + SLOT_SIGN]
    test di, 80h
    jnz .subtract
    add ax, [si + SLOT_MANTISSA]
    adc bx, [si + SLOT_MANTISSA + 2]
    adc cx, [si + SLOT_MANTISSA + 4]
    adc dx, [si + SLOT_MANTISSA + 6]
    mov di, 0
    adc di, di                      ; the carry byte
    jmp short .sum
.subtract:
    sub [si + SLOT_MANTISSA], ax
    sbb [si + SLOT_MANTISSA + 2], bx
    sbb [si + SLOT_MANTISSA + 4], cx
    sbb [si + SLOT_MANTISSA + 6], dx
    mov ax, [si + SLOT_MANTISSA]
    mov bx, [si + SLOT_MANTISSA + 2]
    mov cx, [si + SLOT_MANTISSA + 4]
    mov dx, [si + SLOT_MANTISSA + 6]
    xor di, di
.sum:
    push ax
    mov al, [si + SLOT_SIGN]
    mov [FA + SLOT_SIGN], al
    pop ax
    mov si, [si + SLOT_EXPONENT]
    jmp NormaliseToA
.larger:
    cmp si, FA
    je .done
    jmp CopyFloatBA
.done:
    ret

; Flags of comparing |A| with |B| as unsigned numbers: exponents, then mantissas from
; the top word.  Changes AX, CX.
CompareMagnitudes:
    mov ax, [FA + SLOT_EXPONENT]
    cmp ax, [FB + SLOT_EXPONENT]
    jne .done
    push si
    mov si, FA + SLOT_MANTISSA + 6
    mov cx, 4
.next:
    mov ax, [si]
    cmp ax, [si + FB - FA]
    jne .different
    dec si
    dec si
    loop .next
    cmp ax, ax                      ; equal: ZF set, CF clear
.different:
    pop si
.done:
    ret
