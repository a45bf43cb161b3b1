10 REM A single holding .1 keeps its binary expansion: the 8087 rounds the stored value to
20 REM nearest, the software store truncates it (one unit lower in the last place)
30 S! = .1: D# = S!: PRINT S!; D#; S! = .1
REM fpu-may-differ
REM expect-row 0  .1000000014901161  .1000000014901161  0
