REM compile-with --bounds
10 REM TRON B records each line, so the bounds error names its line
20 DIM A%(5)
30 TRONB
40 I% = 9
50 A%(I%) = 1
60 PRINT "not reached"
REM expect-row 1 Array bounds error in 00050
