10 REM Array base 1 with bounds testing: subscript 0 is out of range
20 DIM A%(3)
30 A%(1) = 1: A%(3) = 3: PRINT A%(1); A%(3)
40 PRINT "zero next": A%(0) = 9
50 PRINT "not reached"
REM compile-with --bounds --base-one
REM expect-row 0  1  3
REM expect-row 1 zero next
REM expect-row 2
REM expect-row 3 Array bounds error
REM expect-row 4
