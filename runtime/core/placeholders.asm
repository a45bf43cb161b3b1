; Routines of parts of the run-time that are not written yet.  Each keeps the name
; and the place in start-up, the vector table or EndProgram of the routine that will
; replace it, and does nothing meanwhile: one RET serves them all.  Keeps every
; register.
; ---- serial ports ----------------------------------------------------------------
ReleaseSerialPorts:     ; will switch off the receive interrupts and restore the vectors
SerialPortStatus:       ; USR 5: will return line and modem status of port AX
    ret
