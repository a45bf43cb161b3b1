REM Unnumbered lines reached by labels: a bubble sort with SWAP of elements, a table
REM of two dimensions, a subroutine by label that returns from a one-line IF
DIM A%(20), M%(4,5)
N% = 20: S% = 12345: I% = 1
"FILL" S% = S% * 31 + 7: A%(I%) = S% MOD 1000: IF A%(I%) < 0 THEN A%(I%) = -A%(I%)
I% = I% + 1: IF I% <= N% THEN "FILL"
"PASS" C% = 0: I% = 1
"INNER" IF A%(I%) > A%(I% + 1) THEN SWAP A%(I%), A%(I% + 1): C% = C% + 1
I% = I% + 1: IF I% < N% THEN "INNER"
IF C% THEN "PASS"
I% = 1
"SHOW" PRINT A%(I%);: I% = I% + 1: IF I% <= N% THEN "SHOW"
PRINT
R% = 0
"ROW" C% = 0
"COL" M%(R%, C%) = R% * 10 + C%: C% = C% + 1: IF C% <= 5 THEN "COL"
R% = R% + 1: IF R% <= 4 THEN "ROW"
PRINT M%(0,0); M%(2,3); M%(4,5); M%(3,0)
GOSUB "GCD": PRINT "gcd"; G%
END
"GCD" X% = 1071: Y% = 462
"LOOP" IF Y% = 0 THEN G% = X%: RETURN
T% = X% MOD Y%: X% = Y%: Y% = T%: GOTO "LOOP"
REM expect-row 0  79  87  129  186  190  199  214  298  385  398  431  514  618  686  695  753  9
REM expect-row 1 27  943  982  990
REM expect-row 2  0  23  45  30
REM expect-row 3 gcd 21
REM expect-exit 0
