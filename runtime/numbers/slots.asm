; Moving floating values between the slots and the CPU stack.  The stack holds the
; first 12 bytes of a slot (six words): sign, exponent, mantissa, carry byte, or the
; 8087's double at +3.

; Pushes the first 12 bytes of A; returns with them on the stack.  Changes AX, CX, SI.
PushFloat:
    mov si, FA
    jmp short PushSlot
; Pushes the first 12 bytes of B; returns with them on the stack.  Changes AX, CX, SI.
PushFloatB:
    mov si, FB
; Pushes the first 12 bytes of the slot at SI; returns with them on the stack.  Changes
; AX, CX, SI.
PushSlot:
    pop ax
    add si, 10
    mov cx, 6
.next:
    push word [si]
    dec si
    dec si
    loop .next
    jmp ax

; Pops 12 bytes from below the return address into B and zeroes B's extension.
; Changes AX, CX, DI.
PopFloatB:
    mov di, FB
    jmp short PopSlot
; Pops 12 bytes from below the return address into A and zeroes A's extension.
; Changes AX, CX, DI.
PopFloatA:
    mov di, FA
; Pops 12 bytes from below the return address into the slot at DI and zeroes its
; extension.  Changes AX, CX, DI.
PopSlot:
    pop ax
    mov cx, 6
.next:
    pop word [di]
    inc di
    inc di
    loop .next
    mov cl, (SLOT_USED - SLOT_EXTENSION) / 2
.zero:
    mov word [di], 0
    inc di
    inc di
    loop .zero
    jmp ax

; Pops the 12 bytes that lie below the caller's return address into B (the left operand
; of an addition), keeping that return address.  Changes AX, CX, DX, SI, DI.
PopLeftOperand:
    pop dx
    pop si
    call PopFloatB
    push si
    jmp dx

; Exchanges the 32 bytes of A and B.  Changes AX, CX, SI.
SwapFloatAB:
    mov si, FA
    mov cx, 16
.next:
    mov ax, [si]
    xchg ax, [si + 32]
    mov [si], ax
    inc si
    inc si
    loop .next
    ret

; Copies A to B (32 bytes).  Changes AX, CX, SI, DI.
CopyFloatAB:
    mov si, FA
    mov di, FB
    jmp short CopySlot
; Copies B to A (32 bytes).  Changes AX, CX, SI, DI.
CopyFloatBA:
    mov si, FB
    mov di, FA
; Copies the 32-byte slot at SI to DI.  Changes AX, CX, SI, DI.
CopySlot:
    mov cx, 16
.next:
    mov ax, [si]
    mov [di], ax
    inc si
    inc si
    inc di
    inc di
    loop .next
    ret

; A = 0 (in both forms).  Changes CX, DI.
LoadZero:
    mov di, FA
    mov cx, SLOT_USED / 2
.next:
    mov word [di], 0
    inc di
    inc di
    loop .next
    ret
