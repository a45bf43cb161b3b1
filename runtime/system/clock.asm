; DATE$, TIME$, TIMER and the setters DATE$ = and TIME$ =.
;
; A setter is generated as FetchDate (FetchTime), the given fields stored by the
; generated code into clockCx and clockDx (a field left out keeps the current value),
; then SetDate (SetTime): DOS's registers of functions 2Bh and 2Dh.  DOS ignores values
; it rejects, and so do the setters.

clockCx:    dw 0        ; date: the year; time: hour (high), minute (low)
clockDx:    dw 0        ; date: month (high), day (low); time: second (high), hundredths

; Reads the current date (DOS 2Ah) into clockCx and clockDx.  Changes AX, CX, DX.
FetchDate:
    mov ah, 2Ah
    jmp short FetchClock
; Reads the current time (DOS 2Ch) into clockCx and clockDx.  Changes AX, CX, DX.
FetchTime:
    mov ah, 2Ch
; AH = DOS 2Ah or 2Ch: its CX and DX into clockCx and clockDx.  Changes AX, CX, DX.
FetchClock:
    int 21h
    mov [cs:clockCx], cx
    mov [cs:clockDx], dx
    ret

; Sets the date from clockCx and clockDx (DOS 2Bh).  Changes AX, CX, DX.
SetDate:
    mov ah, 2Bh
    jmp short SetClock
; Sets the time from clockCx and clockDx (DOS 2Dh).  Changes AX, CX, DX.
SetTime:
    mov ah, 2Dh
; AH = DOS 2Bh or 2Dh, called with clockCx and clockDx.  Changes AX, CX, DX.
SetClock:
    mov cx, [cs:clockCx]
    mov dx, [cs:clockDx]
    int 21h
    ret

; DATE$: SI = the counted text mm/dd/yy in the second string buffer.  Changes AX, BX,
; CX, DX, DI.
DateString:
    mov ah, 2Ah
    int 21h
    xchg ax, cx
    sub ax, 1900
.century:
    cmp ax, 100
    jb .year
    sub ax, 100
    jmp short .century
.year:
    mov cl, al                      ; the year, then the day, after the month
    mov ch, dl
    mov bx, '/' * 256
    mov bl, dh
    jmp short ClockText
; TIME$: SI = the counted text hh:mm:ss in the second string buffer.  Changes AX, BX,
; CX, DX, DI.
TimeString:
    mov ah, 2Ch
    int 21h
    mov bx, ':' * 256
    mov bl, ch                      ; the hour, then the minute and the second
    mov ch, cl
    mov cl, dh
; BL, CH and CL as two digits each with the character BH between them: SI = the
; counted text in the second string buffer.  Changes AX, DI.
ClockText:
    mov si, State.secondStringBuffer
    mov byte [si], 8
    lea di, [si + 1]
    mov al, bl
    call .digits
    mov al, ch
    call .digits
    mov al, cl
    call .digits
    ret
.digits:                            ; AL as two digits at DI, then the separator
    aam
    xchg al, ah
    add ax, '00'
    mov [di], ax
    mov [di + 2], bh
    add di, 3
    ret

; TIMER: A = seconds since midnight with hundredths, hour x 3600 + minute x 60 +
; second + hundredths / 100.  Changes AX, BX, CX, DX, SI, DI, B.
Timer:
    mov ah, 2Ch
    int 21h
    push dx
    mov al, 60
    mul ch
    xor ch, ch
    add ax, cx                      ; minutes since midnight
    call IntegerToFloat
    mov ax, 60
    call MultiplyBySmall
    pop dx
    call PushFloat
    mov al, 100
    mul dh
    xor dh, dh
    add ax, dx                      ; hundredths of this minute
    call IntegerToFloat
    mov ax, 100
    call DivideBySmall
    call FloatAdd
    ret
