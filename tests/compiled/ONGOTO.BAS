10 REM ON n GOTO and ON n GOSUB, with n out of range
30 N% = -1
40 ON N% GOSUB 100, 110, 120: PRINT "after"; N%
50 N% = N% + 1: IF N% < 5 THEN 40
60 ON 2 GOTO 70, 80, 90
70 PRINT "seventy": END
80 PRINT "eighty": ON 3 GOTO 70, 70, 90
90 PRINT "ninety": END = 3
100 PRINT "one";: RETURN
110 PRINT "two";: RETURN
120 PRINT "three";: RETURN
REM expect-row 0 after-1
REM expect-exit 3
