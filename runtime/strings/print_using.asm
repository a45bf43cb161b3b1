; PRINT USING of one number: the format string is edited in a copy in the string
; accumulator (the positions it holds go into the UsingDescriptor) and printed.

; A = the number, SI = the counted format string in DS -> prints the filled-in format,
; or "Error." for an empty format, one without "#", or a number the field cannot hold.
; Empties the accumulator.  Changes AX BX CX DX SI DI ES, A and B.
PrintUsing:
    ret
