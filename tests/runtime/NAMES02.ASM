; KILL, NAME, CHDIR, MKDIR and RMDIR as a running program's statements: each failure
; reaches the built-in handler with DOS's error mapped and no file number (C answers
; it), even right after a file number was selected; a new name may lie in a result
; buffer; with an error pending KILL still deletes and the pending error is reported.
%include "console_test.inc"
%include "file_test.inc"

; NAME old TO new as generated code calls it: the new name in the second buffer (SI),
; the old one in the accumulator.
%macro RENAME 2
    NAME %2
    call MoveToSecondBuffer
    NAME %1
    mov si, State.secondStringBuffer
    call RenameStatement
%endmacro

TestMain:
    call ClearScreen
    OPEN Output, 1, "OLD.TXT"
    CLOSE 1
    OPEN Output, 1, "OTHER.TXT"
    CLOSE 1
    RENAME "OLD.TXT", "NEW.TXT"     ; row 0: renamed, the accumulator emptied
    PRINT "renamed "
    mov al, [State.stringAccumulator]
    xor ah, ah
    call PrintInteger
    call NewLine
    KEYS 'c'
    RENAME "OLD.TXT", "NEW2.TXT"    ; rows 1-2: gone, File Not Found
    KEYS 'c'
    RENAME "NEW.TXT", "OTHER.TXT"   ; rows 3-4: the new name exists, Denied Access
    NAME "NEW.TXT"                  ; row 5: NEW.TXT becomes X, a name in CHR$'s buffer
    mov al, 'X'
    call CharacterString
    call RenameStatement
    NAME "X"
    call KillStatement
    PRINT "killed X"
    call NewLine
    KEYS 'c'
    mov al, 3                       ; rows 6-7: file 3 selected, KILL's message has no number
    call SelectFile
    NAME "X"
    call KillStatement
    KEYS 'c'
    NAME {"A", 1, "B.TXT"}          ; rows 8-9: a control character, Path
    call KillStatement
    KEYS 'c'
    NAME "D:\X.TXT"                 ; rows 10-11: another drive, Path
    call KillStatement
    NAME "SUB"                      ; row 12: made, entered, left, removed
    call MakeDirectoryStatement
    NAME "SUB"
    call ChangeDirectoryStatement
    OPEN Output, 1, "IN.TXT"        ; a file inside, killed again from outside
    CLOSE 1
    NAME "\"
    call ChangeDirectoryStatement
    NAME "SUB\IN.TXT"
    call KillStatement
    NAME "SUB"
    call RemoveDirectoryStatement
    PRINT "directory done"
    call NewLine
    KEYS 'c'
    NAME "SUB"                      ; rows 13-14: removed already, Path
    call RemoveDirectoryStatement
    KEYS 'c'
    NAME "NOPE"                     ; rows 15-16: no such directory, Path
    call ChangeDirectoryStatement
    KEYS 'c'
    NAME "SUB2"                     ; rows 17-18: made twice, Denied Access
    call MakeDirectoryStatement
    NAME "SUB2"
    call MakeDirectoryStatement
    NAME "SUB2"
    call RemoveDirectoryStatement
    KEYS 'c'
    mov al, 4                       ; rows 19-20: with Disk Full pending on file 2, KILL
    call SelectFile                 ; deletes and the pending error is reported
    mov word [State.fileErrorStatus], 0202h
    NAME "OTHER.TXT"
    call KillStatement
    KEYS 'c'
    NAME "OTHER.TXT"                ; rows 21-22: so it is gone
    call KillStatement
    PRINT "done"
    ret

; The accumulator copied into the second string buffer.
MoveToSecondBuffer:
    push es
    push ds
    pop es
    mov si, State.stringAccumulator
    mov di, State.secondStringBuffer
    mov cx, 256
    rep movsb
    pop es
    ret
