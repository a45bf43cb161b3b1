10 REM Floating mode: constants, variables, the conversions at the end of an expression,
20 REM the operators of both modes, floating IF conditions and PRINT of both types
30 PRINT 7 / 2; 7 \ 2; 2 < 3; 5 >> 1; 1 << 4; -1 >> 15
40 B# = 2.5: A% = (B# + 1): PRINT A%
50 A% = 40000.5: PRINT A%: A% = 1E10: PRINT A%
60 PRINT 0; -3; .5; 1234.5; -.25; .05; 1E20
70 S! = .5: D# = .1: PRINT S!; D#
80 D# = 1 / 3: PRINT D#
90 PRINT 0 ^ 0; 0 ^ 2; 2 ^ 10; 1.5 * 4 - 1; -2 ^ 2; 2 [ 3
100 PRINT 1 / 0 > 1E300; 2 \ 0 = 1 \ 0
110 X! = 2.5: IF X! THEN PRINT "yes" ELSE PRINT "no"
120 X! = 0: IF X! THEN PRINT "yes" ELSE PRINT "no"
130 IF 1.5 > 1 AND 2.5 < 3 THEN PRINT "and"
140 PRINT 7.5 MOD 2; 6.9 AND 3; 2.5 OR 4; 6 XOR 3.5; 1.5 << 2; 12 >> 2.5
150 C% = 3: PRINT C% + .5; C% * 1.5; -C% / 2; C% \ 4; NOT C% + 1.5
160 X! = 7 / 2: Y! = (7 / 2): PRINT X!; Y!; 3 + 1% + .25; &H10 + .5
170 PRINT 1.5 = 1.5; 1.5 <> 1.5; 1 < 1.5; 2 <= 1.5; 1.5 >= 1.5; 3 > 1.5
180 X# = 1E300 * 1E300: PRINT X# > 1; -X# < -1; X# = X#
REM expect-row 0  3  3.5 -1  2  16  1
REM expect-row 1  3
REM expect-row 2 -25536
REM expect-row 3  0
REM expect-row 4  0 -3  .5  1234.5 -.25  5E-2  1E20
REM expect-row 5  .5  .1
REM expect-row 6  .3333333333333333
REM expect-row 7  1  0  1024  5  4  8
REM expect-row 8 -1 -1
REM expect-row 9 yes
REM expect-row 10 no
REM expect-row 11 and
REM expect-row 12  1  2  6  5  6  3
REM expect-row 13  3.5  4.5 -1  .75 -5
REM expect-row 14  3.5  3  4.25  16.5
REM expect-row 15 -1  0 -1  0 -1 -1
REM expect-row 16 -1 -1 -1
