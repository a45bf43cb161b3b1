; Output routing for LPRINT (and the Workspace's printing): the printer for a while,
; then the routing that was in force before it.

; Output goes to the printer (80h); the routing before it is remembered.  Keeps every
; register.
RouteToPrinter:
    push ax
    mov al, 80h
    xchg al, [State.outputDevice]
    mov [State.savedOutputDevice], al
    pop ax
    ret

; The remembered routing again, then an error recorded meanwhile goes to the handler
; (ReportFileError).  Keeps every register; a handler changes what it changes.
RestoreRouting:
    push ax
    mov al, [State.savedOutputDevice]
    mov [State.outputDevice], al
    pop ax
    jmp ReportFileError
