10 REM Integer user functions: DEF FN with none to three parameters, LONG FN ending with
20 REM END FN = value and with END FN alone, calls in arguments, FN as a statement; the
25 REM parameters are the program's own variables (C% keeps the last argument of MIX%)
30 DEF FN SQ%(X%) = X% * X%
40 DEF FN SB%(A%, B%) = A% - B%
50 DEF FN MIX%(A%, B%, C%) = A% * 100 + B% * 10 + C%
60 DEF FN K% = 42
70 LONG FN SUM%(N%)
80 T% = 0
90 T% = T% + N%: N% = N% - 1: IF N% > 0 THEN 90
100 END FN = T%
110 LONG FN BUMP%
120 U% = U% + 1
130 END FN
140 PRINT FN SQ%(7); FN SB%(3, 10); FN MIX%(1, 2, 3); FN K%
150 PRINT FN SB%(FN SQ%(5), FN MIX%(0, 1, 2)); FN SQ%(FN SQ%(3)); FN SUM%(100)
160 X% = 9: Y% = FN SQ%(4): PRINT X%; Y%
170 FN BUMP%: FN BUMP%: FN BUMP%: PRINT U%; C%
180 IF FN SB%(5, 5) THEN PRINT "not zero" ELSE PRINT "zero"
190 P% = 1: Q% = 2: SWAP P%, Q%: PRINT P%; Q%; VARPTR(A%) - VARPTR(X%)
REM expect-row 0  49 -7  123  42
REM expect-row 1  13  81  5050
REM expect-row 2  4  16
REM expect-row 3  3  2
REM expect-row 4 zero
REM expect-row 5  2  1  2
