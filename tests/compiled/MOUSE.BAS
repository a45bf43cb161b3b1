10 REM The mouse as a program finds it without input: the reset, the centre, no buttons,
20 REM and the statement form of MOUSE(4) against the function form
30 PRINT MOUSE(0); MOUSE(1); MOUSE(2); MOUSE(3); MOUSE(4); MOUSE(9)
40 MOUSE(4): MOUSE(5): CURSOR 2: CURSOR 9
50 DEF MOUSE 7: PRINT MOUSE(0); MOUSE(1); MOUSE(3)
60 DEF MOUSE 0: PRINT MOUSE(0); MOUSE(2)
REM expect-row 0 -1  512  384  0  0  0
REM expect-row 1  0  0  0
REM expect-row 2 -1  384
