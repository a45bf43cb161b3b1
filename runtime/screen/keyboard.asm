; The keyboard: the key poll, GetKey with key texts and the handlers of extended keys,
; the BIOS keyboard service and INKEY$.
;
; Keys come through DOS (functions 06h, 07h, 0Bh), so a program's input can be
; redirected.  An extended key arrives as 0 followed by its scan code; for the scan
; codes 3Bh-53h (F1-F10 and the keypad keys) a handler in KeyHandlerTable may take the
; key instead.  A handler is jumped to with the scan code in AL and the stack as the
; key routine was entered: it either sets up a key text and resumes at keyRestart, or
; does what a compiled key trap does.

KEY_HANDLER_COUNT equ 25
FIRST_HANDLED_SCAN equ 3Bh
LEFT_KEY  equ 4Bh | 80h
RIGHT_KEY equ 4Dh | 80h

; Handler offsets for the scan codes 3Bh + k (0 = none), cleared at program start.
KeyHandlerTable:
    times KEY_HANDLER_COUNT dw 0
; Handlers run only while this is not 0 (the Workspace sets 0FFFFh, INKEY$(n) sets n).
keyDispatchSwitch:
    dw 1111h
keyHandlerTarget:           ; the handler being entered
    dw 0

; Key poll (vector slot 010Ch): ZF set when no key is waiting, else AL = the character
; (0 for an extended key, whose scan code the next call returns).  Changes AH.
KeyPoll:
    push dx
    mov ah, 6
    mov dl, 0FFh
    int 21h
    pop dx
    ret

; AL = 0FFh when a character is waiting, else 0.  Changes AH.
KeyWaiting:
    mov ah, 0Bh
    int 21h
    ret

; BIOS keyboard service (USR 3): AL = 0 waits for a key, AX = its key word (scan code
; x 256 + character); AL = 1 gives the waiting key word without taking it, or 0 when
; none is waiting; other values are passed to interrupt 16h as they are.  Keeps the
; other registers for AL = 0 and 1; other functions change what interrupt 16h changes.
BiosKeyService:
    cmp al, 1
    mov ah, al
    je .peek
    int 16h
    ret
.peek:
    int 16h
    jnz .done
    xor ax, ax
.done:
    ret

; Set key handler: BX = key number 1-25 (scan code 3Ah + number), AX = handler
; offset.  Other key numbers are ignored.  Changes BX.
SetKeyHandler:
    dec bx
    cmp bx, KEY_HANDLER_COUNT
    jae .done
    shl bx, 1
    mov [cs:KeyHandlerTable + bx], ax
.done:
    ret

; GetKey: AL = the next key, waiting for one.  A pending key text gives its next
; character first.  Extended keys come as the scan code with bit 7 set, except Left
; (BS) and Right (a blank).  Changes AH.
GetKey:
    mov ax, [State.keyTextEnd]
    test ax, ax
    jz .wait
    push si
    mov si, [State.keyTextNext]
    cmp si, ax
    je .textDone                    ; an empty text types nothing
    cs lodsb
    mov [State.keyTextNext], si
    cmp si, [State.keyTextEnd]
    pop si
    jne .done
    mov word [State.keyTextEnd], 0
    ret
.textDone:
    pop si
    mov word [State.keyTextEnd], 0
.wait:
    mov ah, 7                       ; no echo, and Ctrl-C arrives as 3
    int 21h
    test al, al
    jnz .done
    mov word [State.keyRestart], GetKey
    call ReadScanCode
    or al, 80h
    cmp al, LEFT_KEY
    jne .notLeft
    mov al, 8
.notLeft:
    cmp al, RIGHT_KEY
    jne .done
    mov al, ' '
.done:
    ret

; AL = the scan code of the extended key whose 0 was just read.  When the key has a
; handler and handlers are switched on, this call's return address is dropped and the
; handler is jumped to instead, with AL = the scan code.  Changes AH.
ReadScanCode:
    push dx
    mov ah, 6
    mov dl, 0FFh
    int 21h
    pop dx
    cmp word [cs:keyDispatchSwitch], 0
    je .done
    push bx
    mov bl, al
    sub bl, FIRST_HANDLED_SCAN
    cmp bl, KEY_HANDLER_COUNT
    jae .none
    mov bh, 0
    shl bx, 1
    mov bx, [cs:KeyHandlerTable + bx]
    test bx, bx
    jz .none
    mov [cs:keyHandlerTarget], bx
    pop bx
    add sp, 2                       ; the handler sees the key routine's caller
    jmp [cs:keyHandlerTarget]
.none:
    pop bx
.done:
    ret

; INKEY$: SI = a counted string: empty when no key is waiting, the character, or 0
; and the scan code of an extended key (whose handler, if any, takes it instead; a key
; trap that returns leaves the string empty).  The two result buffers are used in turn.
; Changes AX.
InkeyString:
    call NextResultBuffer
    mov byte [si], 0
    call KeyPollSlot
    jz .done
    mov [si + 1], al
    test al, al
    jnz .one
    call ReadScanCode
    mov [si + 2], al
    inc byte [si]
.one:
    inc byte [si]
.done:
    ret
