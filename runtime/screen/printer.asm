; The printer driver and page formatting.
;
; Every character goes to DOS function 05h.  With paging on (pageLastLine not 0FFh)
; the driver counts line feeds: the one that passes the last printable line becomes
; the end of the page, enough line feeds to reach the next page, and that page's top
; margin.

; PrinterDriver (vector slot 0109h): AL = character.  Keeps every register.
PrinterDriver:
    push ax
    cmp al, 10
    jne .send
    cmp byte [State.pageLastLine], 0FFh
    je .send
    inc byte [State.pageLine]
    mov ah, [State.pageLine]
    cmp ah, [State.pageLastLine]
    jbe .send
    mov al, [State.pageLength]
    sub al, [State.pageLastLine]
    call PrinterPageEnd
    pop ax
    ret
.send:
    call PrinterByte
    pop ax
    ret

; PAGE: the page ends at once when paging is on.  Keeps every register.
PageEject:
    cmp byte [State.pageLastLine], 0FFh
    je .done
    push ax
    mov al, [State.pageLength]
    sub al, [State.pageLine]
    call PrinterPageEnd
    mov byte [State.printerColumn], 0
    pop ax
.done:
    ret

; PAGE n, first value: AL = lines per page that carry text (the last is n - 1).
; Changes AL.
SetPageLastLine:
    dec al
    mov [State.pageLastLine], al
    ret

; PAGE ,n: AL = lines of a physical page; counting starts again at the top.  Keeps every
; register.
SetPageLength:
    mov [State.pageLength], al
    mov byte [State.pageLine], 0
    ret

; PAGE ,,n: AL = blank lines at the top of a page; at the top of a page they are
; printed now.  Keeps every register.
SetPageTopMargin:
    mov [State.pageTopMargin], al
    cmp byte [State.pageLine], 0
    jne .done
    mov [State.pageLine], al
    call PrinterLineFeeds
.done:
    ret

; Paging off, 66 lines a page, no margin, at the top of a page (start-up).  Keeps every
; register.
PrinterPageReset:
    mov word [State.pageLastLine], 66 * 256 + 0FFh  ; and pageLength
    mov word [State.pageTopMargin], 0               ; and pageLine
    ret

; CR and AL line feeds that finish the page, then CR and the top margin's line feeds,
; and the count starts at the margin.  Changes AL.
PrinterPageEnd:
    call PrinterNewLines
    mov al, [State.pageTopMargin]
    mov [State.pageLine], al
    ; fall through

; CR, then AL line feeds.  Keeps every register.
PrinterNewLines:
    push ax
    mov al, 13
    call PrinterByte
    pop ax
    ; fall through

; AL line feeds, not counted.  Keeps every register.
PrinterLineFeeds:
    push ax
    push cx
    mov cl, al
    mov ch, 0
    mov al, 10
    jcxz .done
.feed:
    call PrinterByte
    loop .feed
.done:
    pop cx
    pop ax
    ret

; AL to the printer through DOS.  Keeps every register.
PrinterByte:
    push ax
    push dx
    mov dl, al
    mov ah, 5
    int 21h
    pop dx
    pop ax
    ret
