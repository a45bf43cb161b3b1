10 REM Floating loop for tools/bench-basic: multiply-add, SIN and SQR, a double sum
20 A! = 0: B# = 0: X# = 0: R% = 0
30 I% = 0
40 A! = A! * .999 + .5
50 B# = B# + SIN(X#) * SQR(X#)
60 X# = X# + .001
70 I% = I% + 1
80 IF I% < 10000 THEN 40
90 R% = R% + 1
100 IF R% < 5 THEN 30
110 PRINT "checksum"; INT(A!); INT(B#)
120 END
