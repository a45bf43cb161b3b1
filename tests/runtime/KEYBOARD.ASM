; The line editor and the key routines: Right and Left, Ctrl-X, extended keys, the
; full line's bell, rubbing out across a wrapped row, the INPUT modifiers, Ctrl-C, key
; texts typed by key handlers, INKEY$, LINE INPUT.  Each line read is followed by what
; it returned: [text] and the length.
%include "console_test.inc"

LINE equ State.secondStringBuffer   ; the lines read, in the data segment

TestMain:
    call CatchDos
    call ClearScreen
    mov word [cs:keyDispatchSwitch], 0FFFFh
    mov bx, 1                       ; F1 types LIST, F2 nothing, F3 RUN and CR
    mov ax, TypeList
    call SetKeyHandler
    mov bx, 2
    mov ax, TypeNothing
    call SetKeyHandler
    mov bx, 3
    mov ax, TypeRun
    call SetKeyHandler

    KEYS 'a', 'b', KEY_RIGHT, 'c', KEY_ENTER
    mov si, LINE                    ; rows 0-1: Right types a blank
    mov cx, 20
    call ReadLinePlain
    call ShowLine
    KEYS 'h', 'e', 'l', 'l', 'o', ' ', 'y', 'o', 'u', KEY_CTRL_X, 'b', 'y', 'e', KEY_ENTER
    xor dx, dx                      ; rows 2-3: Ctrl-X rubs out the whole line
    call ReadLineOf20
    mov dx, 100h                    ; from here on most lines end without the newline
    KEYS KEY_CTRL_X, 'a', 'b', 'c', KEY_LEFT, KEY_LEFT, 'd', KEY_ENTER
    call ReadLineOf20               ; row 4: Ctrl-X on an empty line; Left rubs out
    KEYS KEY_UP, KEY_HOME, 'x', KEY_ENTER
    call ReadLineOf20               ; row 5: other extended keys: scan code + 80h
    KEYS '1', '2', '3', '4', '5', '6', '7', KEY_ENTER
    mov cx, 5                       ; row 6: a full line refuses 6 and 7 with the bell
    mov si, LINE
    call ReadLine
    mov ax, [cs:bellCount]
    call PrintInteger
    call ShowLine
    KEYS 'a', 'b', 'c', 'd', KEY_BACKSPACE, KEY_BACKSPACE, KEY_BACKSPACE, KEY_ENTER
    AT 7, 77                        ; rows 7-8: rubbing out back across a wrapped row
    xor dx, dx
    call ReadLineOf20

    KEYS 'a', 'b', 'c', 'd', KEY_ENTER
    call InputAutoEnter             ; rows 9-10: INPUT with "!" and "&" 3 ends at abc
    mov al, 3
    call InputMaxLength
    call InputReadDefault
    call ShowAccumulator
    mov dx, 100h
    call ReadLineOf20               ; row 11: the d that followed
    KEYS 'w', 'x', 'y', 'z', KEY_ENTER
    call InputReadDefault           ; rows 12-13: the modifiers lasted one read
    call ShowAccumulator
    KEYS 'A', 'l', KEY_ENTER
    call InputNoNewLine             ; row 14: INPUT ";" leaves the cursor behind the text
    mov si, namePrompt
    call InputRead
    PRINT "|"
    call NewLine
    KEYS 'x', 'y', KEY_CTRL_C
    call InputReadDefault           ; rows 15-16: Ctrl-C gives an empty line and carry
    jnc .noCarry
    PRINT "carry "
.noCarry:
    call ShowAccumulator
    KEYS KEY_F1, KEY_ENTER
    call ReadLineOf20               ; row 17: F1's text
    KEYS KEY_F2, 'z', KEY_F3
    call ReadLineOf20               ; row 18: F2 types nothing, F3 ends the line

    call InkeyString                ; row 19: INKEY$ before the key, then F5
    call ShowInkey
    KEYS KEY_F5
.poll:
    call InkeyString
    cmp byte [si], 0
    je .poll
    call ShowInkey
    call NewLine

    mov [State.stringAreaSegment], cs  ; the test's string variables lie in its code
    mov ax, cs
    dec ax
    mov [State.arrayAreaSegment], ax   ; and paragraph 1 of its array area is there too
    KEYS 'a', ',', ' ', 'b', KEY_ENTER
    mov ax, sayPrompt               ; rows 20-21: LINE INPUT into a string variable
    mov si, stringVariable
    mov cl, 7                       ; the slot's longest string
    call LineInputVariablePrompt
    call PrintStringVariable
    mov al, [State.stringAccumulator]
    cbw
    call PrintInteger
    call NewLine
    KEYS 'e', 'l', 'e', 'm', 'e', 'n', 't', 's', KEY_ENTER
    mov dx, 1                       ; rows 22-23: into a string array element
    mov si, stringElement
    mov cl, 7                       ; a longer line is cut to the slot
    call LineInputElement
    call PrintStringElement
    call NewLine
    mov word [cs:keyDispatchSwitch], 0  ; row 24: with the switch off F1 is a plain key
    KEYS KEY_F1, KEY_ENTER
    mov dx, 100h
    mov cx, 20
    mov si, LINE
    call ReadLine
    PRINT " "
    call ShowLineOnly
    call ReleaseDos
    ret

namePrompt:
    db 6, "Name: "
sayPrompt:
    db 5, "Say: "
stringVariable:
    times 8 db 0
stringElement:
    times 8 db 0

; A line of at most 20 characters, DX = the flags; then what it returned.
ReadLineOf20:
    mov cx, 20
    mov si, LINE
    call ReadLine
    PRINT " "
    ; fall through

; [the line at SI] and its length CX, then a newline.
ShowLine:
    call ShowLineOnly
    jmp NewLine

ShowLineOnly:
    push cx
    PRINT "["
    mov si, LINE
    call PrintZeroString
    PRINT "]"
    pop ax
    jmp PrintInteger

; The string accumulator as [text] and its length, then a newline.
ShowAccumulator:
    PRINT "["
    mov si, State.stringAccumulator
    mov al, [si]
    cbw
    push ax
    call PrintCountedString
    PRINT "]"
    pop ax
    call PrintInteger
    jmp NewLine

; INKEY$'s result at SI: its length and its character codes.
ShowInkey:
    mov cl, [si]
    mov ch, 0
    mov ax, cx
    call PrintInteger
    jcxz .done
.code:
    inc si
    mov al, [si]
    mov ah, 0
    call PrintInteger
    loop .code
.done:
    ret

; Key handlers: each makes a text the pending key text and starts the key read again,
; keeping every register but AX as the key read expects.
TypeList:
    mov ax, listText
    jmp short TypeText
TypeNothing:
    mov ax, emptyText
    jmp short TypeText
TypeRun:
    mov ax, runText
TypeText:                           ; CS:AX = counted text
    push si
    mov si, ax
    cs lodsb
    mov [State.keyTextNext], si
    mov ah, 0
    add si, ax
    mov [State.keyTextEnd], si
    pop si
    jmp [State.keyRestart]

listText:
    db 4, "LIST"
emptyText:
    db 0
runText:
    db 4, "RUN", 13
