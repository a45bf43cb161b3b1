10 REM STOP ends the program with the Break message and its line
20 X% = 7: PRINT "before STOP"; X%
30 STOP
40 PRINT "not reached"
REM expect-row 0 before STOP 7
REM expect-row 2 Break in 00030
