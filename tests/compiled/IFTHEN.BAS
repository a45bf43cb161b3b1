1 REM One-line IF: condition forms, ELSE, nested IF, a label as the target
10 A% = 10: B% = 0
20 IF A% = 10 THEN PRINT "ten" ELSE PRINT "not ten"
30 IF A% THEN PRINT "A true"
40 IF B% THEN PRINT "B true" ELSE PRINT "B false"
50 IF A% > 5 AND B% = 0 THEN PRINT "both"
60 IF A% < 5 OR B% <> 0 THEN PRINT "either" ELSE PRINT "neither"
70 IF A% = 10 THEN IF B% = 0 THEN PRINT "nested" ELSE PRINT "inner else"
80 IF NOT B% THEN PRINT "not b"
90 IF A% - 10 THEN 200
100 PRINT "fell through": GOTO "End"
200 PRINT "wrong"
"End" PRINT "at end"; A% * -1
300 C% = A%: C% = C% + 1: C% = C% - 3: C% = C% + 200: C% = B% + C%: C% = B% * 8: PRINT C%
310 D% = -A%: E% = (A% + 2) * (A% - 2) / 4: PRINT D%; E%
320 IF A% >= 10 THEN IF A% <= 10 THEN PRINT "exactly ten"
REM expect-row 0 ten
REM expect-row 5 nested
REM expect-row 8 at end-10
REM expect-row 9  0
REM expect-row 10 -10  24
REM expect-row 11 exactly ten
