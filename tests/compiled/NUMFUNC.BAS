10 REM Numeric functions: integer and floating arguments in integer and floating
20 REM expressions, the truncations, and the values of the series functions
30 PRINT INT(-2.5); FIX(-2.5); CINT(2.9); INT(7); FRAC(2.75); FRAC(-1.25)
40 PRINT SGN(-3.5); SGN(0); SGN(7); ABS(-2.5); ABS(-3); SQR(16); SQR(-4)
50 PRINT EXP(0); LOG(1); SIN(0); ATN(0); TAN(0); INT(COS(0) + .5)
60 PRINT INT(SQR(2) * 10000); INT(LOG(10) * 10000); INT(EXP(1) * 10000); INT(EXP(-1) * 10000)
70 PRINT INT(SIN(1) * 10000); INT(COS(1) * 10000); INT(ATN(1) * 40000); INT(TAN(1) * 10000)
80 A% = SQR(50): B% = ABS(-7): C% = SGN(-2.5): PRINT A%; B%; C%
90 X! = 2.5: PRINT INT(X!) + 1; CINT(X! * 2); FIX(-X!); INT(3) + SGN(-4)
100 PRINT RND(1); MAYBE OR -1; 3 + RND(1); RND(1.9)
110 PRINT LOG(0) < -1E300; LOG(-1) < -1E300; INT(2 ^ .5 * 10000); INT(LOG(2.5 ^ 3) * 1000)
120 DEF FN SQ#(X#) = X# * X#
130 PRINT FN SQ#(1.5); FN SQ#(2) + 1
140 PRINT "AB";: P% = POS(0): PRINT P%; POS(.5) + .5
REM expect-row 0 -2 -2  2  7  .75 -.25
REM expect-row 1 -1  0  1  2.5  3  4  2
REM expect-row 2  1  0  0  0  0  1
REM expect-row 3  14142  23025  27182  3678
REM expect-row 4  8414  5403  31415  15574
REM expect-row 5  7  7 -1
REM expect-row 6  3  5 -2  2
REM expect-row 7  1 -1  4  1
REM expect-row 8 -1 -1  14142  2748
REM expect-row 9  2.25  5
REM expect-row 10 AB 2  5.5
