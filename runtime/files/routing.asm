; Output routing for PRINT #, ROUTE and LPRINT (and the Workspace's printing): a file,
; the screen or the printer for a while, then the routing that was in force before it.

; Output goes to the printer (80h); the routing before it is remembered.  Keeps every
; register.
RouteToPrinter:
    push ax
    mov al, 80h
    xchg al, [State.outputDevice]
    mov [State.savedOutputDevice], al
    pop ax
    ret

; PRINT #: output goes to AL = 0 (the screen), a file number or a device number; the
; routing before it is remembered.  A number that SelectFile refuses, or a disk file
; that is not open, records its code (6, 4) and returns CF set; the output then goes
; nowhere until the routing is restored (a refused number is replaced by 84h, which
; no output reaches, so that EAh's DOS output does not get it).  Keeps every register
; but flags.
RouteOutput:
    push ax
    push bx
    xchg al, [State.outputDevice]
    mov [State.savedOutputDevice], al
    mov al, [State.outputDevice]
    test al, al                     ; the screen (CF clear)
    jz .done
    call SelectFile
    jc .refused
    test al, al
    js .done                        ; a device (CF clear)
    call OpenFcb
.done:
    pop bx
    pop ax
    ret
.refused:
    mov byte [State.outputDevice], 84h
    jmp short .done

; ROUTE n: AX = n as RouteOutput takes it, for the following output; when it fails the
; routing stays as it was.  Then ReportFileError.  Keeps every register; a handler
; changes what it changes.
RouteStatement:
    call RouteOutput
    jnc RestoreRouting.report
    ; fall through

; The remembered routing again, then an error recorded meanwhile goes to the handler
; (ReportFileError).  Keeps every register; a handler changes what it changes.
RestoreRouting:
    push ax
    mov al, [State.savedOutputDevice]
    mov [State.outputDevice], al
    pop ax
.report:
    jmp ReportFileError
