; The command interpreter: a DOS .COM program that our PC's DOS starts through COMSPEC
; (Z:\COMMAND.COM). It keeps only its own memory, an environment block of its own that
; its children inherit, and reads commands from the keyboard, from "/C command" in its
; command tail, or from a batch file. Every built-in command is 8086 code on DOS's
; services; nothing here calls the host. See README.md beside this file.
        cpu     8086
        org     100h

%include "layout.inc"

; The entry from DOS. Never returns.
start:
        mov     sp, stack_top
        cld
        ; DOS loads only the file: the variables after it start at zero here.
        mov     di, bss_start
        mov     cx, bss_end - bss_start
        xor     al, al
        rep     stosb
        mov     byte [echo_on], 1
        ; Keep only this program's own memory: the rest is for the programs it runs.
        mov     bx, memory_end
        add     bx, 15
        mov     cl, 4
        shr     bx, cl
        mov     ah, 4Ah
        int     21h
        call    own_environment
        mov     dx, break_handler
        mov     ax, 2523h
        int     21h
        call    read_switches
; Each command starts here, on an empty stack. Never returns.
main_loop:
        mov     sp, stack_top
        sti
        cld
        push    cs
        pop     ds
        push    cs
        pop     es
        cmp     byte [batch_active], 0
        jne     .batch
        cmp     byte [once], 0
        je      .interactive
        cmp     byte [once_done], 0
        jne     leave_shell
        mov     byte [once_done], 1
        mov     si, line
        call    run_line
        jmp     main_loop
.batch:
        call    batch_step
        jmp     main_loop
.interactive:
        mov     byte [break_seen], 0
        cmp     byte [echo_on], 0       ; ECHO OFF at the prompt hides the prompt
        je      .read
        call    show_prompt
.read:
        mov     byte [input_buffer], 127
        mov     dx, input_buffer
        mov     byte [reading_line], 1
        mov     ah, 0Ah
        int     21h
        mov     byte [reading_line], 0
        call    crlf
        mov     si, input_buffer + 1
        mov     di, line
        lodsb
        xor     ah, ah
        mov     cx, ax
        rep     movsb
        mov     byte [di], 0
        mov     si, line
        call    run_line
        jmp     main_loop

; Ends the interpreter (EXIT, the end of /C) with exit code 0, as DOS's does: the
; programs' codes are for ERRORLEVEL inside. Never returns.
leave_shell:
        mov     ax, 4C00h
        int     21h

; Ctrl-C and Ctrl-Break: the interpreter notes it (a batch file then asks whether to
; stop), a program it runs is ended (a RETF with the carry set asks DOS for that), and
; a line being typed at the prompt is dropped for a new prompt, as DOS does (DOS has
; already shown ^C and left the function). Keeps every register, or never returns.
break_handler:
        mov     byte [cs:break_seen], 1
        cmp     byte [cs:in_child], 0
        jne     .end_program
        cmp     byte [cs:reading_line], 0
        jne     .new_prompt
        iret
.end_program:
        stc
        retf
.new_prompt:
        mov     byte [cs:reading_line], 0
        jmp     main_loop

; Moves the environment into a block of its own, large enough for SET: the strings up
; to the empty one, without the program's path that DOS appended. Changes AX, BX, CX,
; SI, DI, ES.
own_environment:
        mov     bx, ENV_SIZE / 16
        mov     ah, 48h
        int     21h
        jc      .done
        mov     es, ax
        xor     di, di
        push    ds
        mov     ds, [cs:2Ch]
        xor     si, si
        mov     cx, ENV_SIZE - 2
.copy:
        cmp     word [si], 0
        je      .end
        movsb
        loop    .copy
.end:
        xor     ax, ax
        stosw
        pop     ds
        push    es
        mov     es, [2Ch]
        mov     ah, 49h
        int     21h
        pop     ax
        mov     [2Ch], ax
.done:
        push    cs
        pop     es
        ret

; The command tail: "/C command" runs one command and ends; other words (the folder
; DOS 3.3 took this program from, /P) are accepted and change nothing. Changes AX, CX,
; SI, DI.
read_switches:
        mov     si, 81h
.next:
        lodsb
        cmp     al, 13
        je      .done
        cmp     al, '/'
        jne     .next
        lodsb
        and     al, 0DFh
        cmp     al, 'C'
        jne     .next
        mov     byte [once], 1
        mov     di, line
.copy:
        lodsb
        cmp     al, 13
        je      .end
        stosb
        jmp     .copy
.end:
        mov     byte [di], 0
.done:
        ret

%include "text.inc"
%include "environment.inc"
%include "command_line.inc"
%include "programs.inc"
%include "batch.inc"
%include "for_command.inc"
%include "directory_commands.inc"
%include "file_commands.inc"
%include "system_commands.inc"
%include "messages.inc"
%include "storage.inc"
