10 REM ON n with values beyond a byte and below zero; IF inside IF with two ELSEs
20 DIM V%(8): V%(1) = -1: V%(2) = 0: V%(3) = 256: V%(4) = 257: V%(5) = -32768
30 V%(6) = 2: V%(7) = 3: V%(8) = 1: I% = 1
40 PRINT V%(I%);: ON V%(I%) GOTO 100, 200
50 PRINT "none";: GOTO 300
100 PRINT "one";: GOTO 300
200 PRINT "two";
300 ON V%(I%) GOSUB 400, 500: PRINT
310 I% = I% + 1: IF I% <= 8 THEN 40
320 IF 1 THEN IF 0 THEN PRINT "a" ELSE PRINT "b" ELSE PRINT "c"
330 IF 0 THEN IF 1 THEN PRINT "d" ELSE PRINT "e" ELSE PRINT "f"
340 END
400 PRINT " g1";: RETURN
500 PRINT " g2";: RETURN
REM expect-row 0 -1 none
REM expect-row 2  256 none
REM expect-row 3  257 none
REM expect-row 4 -32768 none
REM expect-row 5  2 two g2
REM expect-row 6  3 none
REM expect-row 7  1 one g1
REM expect-row 8 b
REM expect-row 9 f
