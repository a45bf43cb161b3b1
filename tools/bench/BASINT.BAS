10 REM Integer loop for tools/bench-basic: multiply, add, MOD, AND, XOR and an array
20 DIM A%(255)
30 S% = 0: R% = 0
40 I% = 0
50 S% = (S% + (I% AND 1023) * 7) MOD 10007
60 A%(I% AND 255) = A%(I% AND 255) XOR S%
70 I% = I% + 1
80 IF I% < 30000 THEN 50
90 R% = R% + 1
100 IF R% < 200 THEN 40
110 PRINT "checksum"; S%; A%(7)
120 END
