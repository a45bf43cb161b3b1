10 REM A single holding .1 keeps its binary expansion, rounded to the nearest single on
20 REM both paths; a double takes the single's value exactly
30 S! = .1: D# = S!: PRINT S!; D#; S! = .1
REM expect-row 0  .1000000014901161  .1000000014901161  0
