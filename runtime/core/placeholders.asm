; Routines of parts of the run-time that are not written yet.  Each keeps the name
; and the place in start-up, the vector table or EndProgram of the routine that will
; replace it, and does nothing meanwhile: one RET serves them all.  Keeps every
; register.
; ---- serial ports ----------------------------------------------------------------
ReleaseSerialPorts:     ; will switch off the receive interrupts and restore the vectors
SerialPortStatus:       ; USR 5: will return line and modem status of port AX
; ---- graphics and mouse -----------------------------------------------------------
PlotPoint:              ; will write a pixel through the BIOS or video memory
ReadPoint:              ; will read a pixel
ScaleCoordinates:       ; will scale 1024 x 768 coordinates to the screen's
PlotModeOff:            ; will end the printer plot mode (PLOT = 0)
ResetGraphicsCursor:    ; will clear LastPoint and the plot mode
IntegerSine:            ; USR 8: will return the table-driven integer sine
IntegerCosine:          ; USR 9: will return the table-driven integer cosine
MouseFunction:          ; will run MOUSE(n)
InitMouse:              ; will reset the mouse driver when one is installed
    ret
