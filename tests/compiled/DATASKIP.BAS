10 REM DATA is passed over where it stands, with the rest of its line
20 PRINT "one"
30 DATA 1, 2, "three": PRINT "not printed"
40 PRINT "two"
50 DATA 4,5
60 PRINT "three"
REM expect-row 0 one
REM expect-row 1 two
REM expect-row 2 three
