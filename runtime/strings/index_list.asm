; The INDEX$ list: counted strings packed from offset 0 of the IndexArea, numbered from 0.
; State.indexCount elements take State.indexBytesUsed bytes of State.indexAreaSize.  An
; operation that does not fit changes nothing, and no write leaves the bytes in use.

; INDEXF: the key in the accumulator, AX = the first element to search.  AX = the number of
; the first element from there that begins with the key, -1 when none or when the key is
; empty; the accumulator emptied.  Changes BX, CX, DX, SI, DI.
IndexFind:
    call IndexLocate
    xchg dx, ax                     ; DX = the element's number
    mov ax, -1
    jnc IndexDone
    cmp [State.stringAccumulator], bh
    je IndexDone
.element:
    mov bl, [es:di]
    mov cl, [State.stringAccumulator]
    xor ch, ch
    cmp bl, cl
    jb .next                        ; shorter than the key
    push di
    inc di
    mov si, State.stringAccumulator + 1
    repe cmpsb
    pop di
    je .found
.next:
    lea di, [bx+di+1]
    inc dx
    cmp dx, [State.indexCount]
    jb .element
    jmp short IndexDone
.found:
    xchg ax, dx
    jmp short IndexDone

; The INDEX$ list's free space: AX = capacity minus bytes in use.  Keeps the other registers.
IndexFree:
    mov ax, [State.indexAreaSize]
    sub ax, [State.indexBytesUsed]
    ret

; INDEX$ I(n) = s: s in the accumulator, AX = n.  s inserted as element n, after empty
; elements up to n when n is beyond the end; the accumulator emptied.  Changes AX, BX, CX,
; DX, SI, DI.
IndexInsert:
    mov dl, 0
    jmp short IndexPut

; INDEX$(n) = s: s in the accumulator, AX = n.  Element n replaced by s, after empty
; elements up to n when n is beyond the end; the accumulator emptied.  Changes AX, BX, CX,
; DX, SI, DI.
IndexAssign:
    mov dl, 1
    ; fall through

; IndexAssign (DL = 1) and IndexInsert (DL = 0).  Element n or the end takes E empty
; elements (E = n - count beyond the end, else 0) and s in place of R bytes (the old
; element when replacing one, else none); the count grows by E, and by one more when
; nothing was replaced.  Changes AX, BX, CX, DX, SI, DI.
IndexPut:
    call IndexLocate
    jnc .beyond
    xor ax, ax                      ; E
    test dl, dl
    jz .room
    mov bl, [es:di]
    inc bx                          ; R
    jmp short .room
.beyond:
    sub ax, [State.indexCount]
.room:
    mov cl, [State.stringAccumulator]
    xor ch, ch
    inc cx
    mov dx, ax
    add dx, cx                      ; the bytes put in
    jc IndexDone
    push ax
    call IndexMakeRoom
    pop cx
    jc IndexDone
    push cx
    xor al, al
    rep stosb
    mov si, State.stringAccumulator
    call CopyCountedString
    pop ax
    cmp bx, 1                       ; CF: nothing replaced
    adc [State.indexCount], ax
    jmp short IndexDone

; INDEX$ D(n): AX = n.  Element n removed when n is below the count; the accumulator
; emptied.  Changes AX, BX, CX, DX, SI, DI.
IndexDelete:
    call IndexLocate
    jnc IndexDone
    mov bl, [es:di]
    inc bx
    xor dx, dx
    call IndexMakeRoom
    jc IndexDone
    dec word [State.indexCount]
    ; fall through

; The end of the operations on the list: the accumulator emptied, ES = DS again.  Keeps
; the other registers.
IndexDone:
    mov byte [State.stringAccumulator], 0
    ; fall through

; ES = DS again.  Keeps the other registers.
IndexRestoreExtra:
    push ds
    pop es
    ret

; INDEX$(n): AX = n.  SI = the second string buffer holding a copy of element n, empty when
; n is not below the count.  Changes BX, CX, DI.
IndexElement:
    call IndexLocate
    mov si, State.secondStringBuffer
    mov byte [si], 0
    jnc IndexRestoreExtra
    push ds
    push si
    xchg si, di
    push es
    push ds
    pop es
    pop ds
    call CopyCountedString
    pop si
    pop ds
    jmp short IndexRestoreExtra

; AX = n: ES = the IndexArea and DI = the offset of element n, or of the list's end when n
; is not below the count; CF set when it is below; BX = 0.  Changes CX.
IndexLocate:
    mov es, [State.indexAreaSegment]
    xor di, di
    xor bx, bx
    mov cx, [State.indexCount]
    cmp ax, cx
    jae .walk
    mov cx, ax
.walk:
    jcxz .done
.next:
    mov bl, [es:di]
    lea di, [bx+di+1]
    loop .next
    mov bl, 0
.done:
    ret

; ES = the IndexArea, DI = an offset in the list, BX = bytes there to take out, DX = bytes
; to make room for in their place: the rest of the list moves and the bytes in use change.
; CF set, and nothing changed, when the result would not fit in the area (or the bytes
; reach past the list).  Changes AX, CX, SI.
IndexMakeRoom:
    mov si, di
    add si, bx
    jc .fail
    mov cx, [State.indexBytesUsed]
    sub cx, si                      ; the rest of the list
    jc .fail
    mov ax, [State.indexBytesUsed]
    sub ax, bx
    add ax, dx
    jc .fail
    cmp [State.indexAreaSize], ax
    jc .fail
    mov [State.indexBytesUsed], ax
    push ds
    push di
    push es
    pop ds
    add di, dx
    cmp di, si
    ja .upward
    call MoveBytes                  ; downward: from the start
    jmp short .moved
.upward:                            ; from the end, the odd byte first, then words
    add si, cx
    add di, cx
    std
    dec si
    dec di
    shr cx, 1
    jnc .words
    movsb
.words:
    dec si
    dec di
    rep movsw
    cld
.moved:
    pop di
    pop ds
    clc
    ret
.fail:
    stc
    ret
