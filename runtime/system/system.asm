; What a program asks of DOS and the machine beyond its files: the clock and calendar,
; the command processor, the free space and memory figures, and waiting on a port.

%include "system/clock.asm"
%include "system/figures.asm"
%include "system/shell.asm"
