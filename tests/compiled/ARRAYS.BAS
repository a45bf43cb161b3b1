10 REM Arrays of one and two dimensions, filled and summed
20 DIM A%(10), B%(3, 4)
30 I% = 0
40 A%(I%) = I% * I%: I% = I% + 1: IF I% <= 10 THEN 40
50 R% = 0
60 C% = 0
70 B%(R%, C%) = R% * 10 + C%: C% = C% + 1: IF C% <= 4 THEN 70
80 R% = R% + 1: IF R% <= 3 THEN 60
90 PRINT A%(0); A%(3); A%(10); B%(2, 3); B%(3, 4); B%(0, 0)
100 S% = 0: I% = 10
110 S% = S% + A%(I%): I% = I% - 1: IF I% >= 0 THEN 110
120 PRINT "sum"; S%
130 SWAP A%(1), A%(2): PRINT A%(1); A%(2)
REM expect-row 0  0  9  100  23  34  0
REM expect-row 1 sum 385
REM expect-row 2  4  1
