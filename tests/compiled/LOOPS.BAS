10 REM Counting with IF and GOTO, and the integer operators
20 I% = 1: S% = 0
30 S% = S% + I% * I%
40 I% = I% + 1
50 IF I% <= 10 THEN 30
60 PRINT "Sum of squares"; S%
70 PRINT 17 / 5; 17 MOD 5; -17 MOD 5; 7 * -3
80 PRINT 3 < 4; 3 > 4; 5 = 5; 5 <> 5; 2 <= 2; 3 >= 4
90 PRINT 12 AND 10; 12 OR 10; 12 XOR 10; NOT 0; -(-32767)
100 PRINT &HFF; &O17; &H7FFF + 1
110 A% = 200: A% = A% * 8 - 3: PRINT A%, A% + A%, 1
120 N% = 10: F% = 1
130 IF N% > 1 THEN F% = F% * N% MOD 10007: N% = N% - 1: GOTO 130 ELSE PRINT "F"; F%
140 END
REM expect-row 0 Sum of squares 385
REM expect-row 1  3  2 -2 -21
REM expect-exit 0
REM expect-row 6 F 6266
