; FRE, WAIT and PATH$: figures DOS and the ports give a program.

; FRE(n): AX = n.  A = for n from 0 to 32767, with d = n modulo 256, the free bytes on
; drive d (0 the current one, 1 = A, ...) or, for d from 100 up, the total bytes on drive
; d - 100 (DOS 36h; -1 for a drive DOS does not know); for n = -2 the DOS version, major +
; minor / 100; for another negative n the bytes of the largest free DOS memory block.
; Changes AX, BX, CX, DX, SI, DI, B.
FreeSpace:
    test ax, ax
    js .negative
    mov dl, al
    cmp al, 100
    jb .ask
    sub dl, 100
.ask:
    push ax
    mov ah, 36h
    int 21h
    pop si
    cmp ax, 0FFFFh
    je .signed                      ; no such drive: -1
    xchg ax, si
    cmp al, 100
    jb .product
    mov bx, dx                      ; the total clusters instead of the free ones
.product:
    push cx                         ; bytes per sector
    push si                         ; sectors per cluster
    xchg ax, bx
    call UnsignedToFloat            ; clusters
    pop ax
    call MultiplyBySmall
    pop ax
    jmp short MultiplyBySmall
.negative:
    cmp ax, -2
    jne .memory
    mov ah, 30h
    int 21h
    push ax
    mov al, ah
    xor ah, ah
    call IntegerToFloat
    mov ax, 100
    call DivideBySmall              ; minor / 100
    pop dx
    call PushFloat
    mov al, dl
    xor ah, ah
    call IntegerToFloat
    call FloatAdd
    ret
.memory:
    mov bx, 0FFFFh
    mov ah, 48h
    int 21h
    xchg ax, bx
    call UnsignedToFloat
    mov ax, 16
    jmp short MultiplyBySmall
.signed:
    jmp IntegerToFloat

; A = A x AX, AX a signed integer.  Changes AX, BX, CX, DX, SI, DI, B.
MultiplyBySmall:
    call IntegerIntoA
    jmp FloatMultiply
; A = A / AX, AX a signed integer.  Changes AX, BX, CX, DX, SI, DI, B.
DivideBySmall:
    call IntegerIntoA
    jmp FloatDivide
; B = A, then A = AX (signed).  Changes AX, BX, CX, DX, SI, DI.
IntegerIntoA:
    push ax
    call CopyFloatAB
    pop ax
    jmp IntegerToFloat

; A = AX read as an unsigned number.  Changes AX, BX, CX, DX, SI, DI, B.
UnsignedToFloat:
    push ax
    call IntegerToFloat
    pop ax
    test ax, ax
    jns .done
    call PushFloat
    call LoadInlineDouble
    dq 65536.0
    call FloatAdd
.done:
    ret

; WAIT port, mask, value: BX = port, CL = mask, AL = value.  Reads the port until the
; bits of the mask equal those of the value.  Changes AX, DX.
WaitPort:
    mov dx, bx
    mov ah, al
.poll:
    in al, dx
    xor al, ah
    and al, cl
    jnz .poll
    ret

; PATH$(d): AL = drive (0 the current one, 1 = A, ...).  SI = the counted text, drive
; letter, ":\" and that drive's current directory, in the second string buffer; empty
; for a drive DOS does not know.  Changes AX, DL, DI.
PathString:
    mov di, State.secondStringBuffer
    call DirectoryText
    mov si, di
    ret
