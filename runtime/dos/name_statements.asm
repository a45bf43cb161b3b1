; KILL, NAME, CHDIR, MKDIR and RMDIR in a running program: the routines the Editor uses
; too (which only hand back DOS's answer), then DOS's error mapped and recorded with
; file number 0 and reported.  They run while an error is pending; the report then goes
; to the handler with the error that was pending.

; KILL: the name in the accumulator (KillFile), then the report.  Changes AX, CX, DX.
KillStatement:
    call KillFile
    jmp short ReportNamedResult

; NAME old TO new: the old name in the accumulator, SI = the new one in the data segment
; (RenameFile), then the report.  Changes AX, CX, DX.
RenameStatement:
    call RenameFile
    jmp short ReportNamedResult

; CHDIR: the path in the accumulator (ChangeDirectory), then the report.  Changes AX,
; CX, DX.
ChangeDirectoryStatement:
    call ChangeDirectory
    jmp short ReportNamedResult

; MKDIR: the path in the accumulator (MakeDirectory), then the report.  Changes AX, CX,
; DX.
MakeDirectoryStatement:
    call MakeDirectory
    jmp short ReportNamedResult

; RMDIR: the path in the accumulator (RemoveDirectory), then the report.  Changes AX,
; CX, DX.
RemoveDirectoryStatement:
    call RemoveDirectory
    ; fall through

; CF and AX as DOS left them: the file number becomes 0, a DOS error is mapped and
; recorded (RecordDosError), and ReportFileError follows.  Changes AX, CX.
ReportNamedResult:
    mov byte [cs:currentFileNumber], 0  ; MOV keeps DOS's carry
    jnc .report
    call RecordDosError
.report:
    jmp ReportFileError
