10 REM Array bounds testing: a subscript past the extent ends the program
20 DIM A%(4), B%(2, 3)
30 A%(4) = 44: B%(2, 3) = 23: PRINT A%(4); B%(2, 3)
40 I% = 0
50 PRINT I%;: A%(I%) = I%: I% = I% + 1: GOTO 50
REM compile-with --bounds
REM expect-row 0  44  23
REM expect-row 1  0  1  2  3  4  5
REM expect-row 2 Array bounds error
