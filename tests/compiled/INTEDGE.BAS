10 REM Integer edges: wrap-around, signs of / and MOD, radix constants, one level for
20 REM AND OR XOR, print zones, SPC and TAB
30 A% = 32767: A% = A% + 1: PRINT A%
40 PRINT -32768; -(-32768); 32767 * 2; -1 * -1
50 PRINT 7 / -2; -7 / 2; 7 MOD -2; -7 MOD -2; 0 MOD 5
60 PRINT &HFFFF; &H8000; &O177777; &B1010; &X1010
70 PRINT 1 < 2 AND 3 < 4; NOT -1; NOT 1; 5 XOR 3 OR 8; 2 OR 1 AND 0
80 PRINT "A";"B";:PRINT "C"
90 PRINT 1,2,3,4,5,6
100 PRINT "x"; SPC(3); "y"; TAB(20); "z"; TAB(5); "w"
110 PRINT 1 2 3; - 5; 1 - -1
REM expect-row 0 -32768
REM expect-row 1 -32768 -32768 -2  1
REM expect-row 2 -3 -3  1 -1  0
REM expect-row 3 -1 -32768 -1  4112  10
REM expect-row 4 -1  0 -2  14  0
REM expect-row 5 ABC
REM expect-row 6  1               2               3               4               5
REM expect-row 7  6
REM expect-row 8 x   y               zw
REM expect-row 9  123 -5  2
