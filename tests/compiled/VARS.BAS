10 REM Variables: long names, suffixes, SWAP, CLEAR END and CLEAR, constants and precedence
20 XXXXXXXXXXXXXXXA = 3: XXXXXXXXXXXXXXXB = XXXXXXXXXXXXXXXB + 4: A% = 1: A& = 2
30 PRINT XXXXXXXXXXXXXXXA; A%; A&
40 DIM M%(2, 3), N&(4): M%(2, 3) = 23: M%(1, 2) = 12: N&(4) = -4
50 SWAP M%(2, 3), M%(1, 2): SWAP A%, B%: PRINT M%(2, 3); M%(1, 2); N&(4); A%; B%
60 K% = 0
70 CLEAR END
80 C% = C% + 5: K% = K% + 1: IF K% < 3 THEN 70
90 PRINT K%; C%
100 PRINT &HFF; &O17; &X101; &10; -32768; 40000; 2 + 3 * 4 - 10 / 3; (2 + 3) * 4 MOD 7
110 PRINT 1 < 2 AND 3 < 2; 1 OR 2 XOR 3; NOT 0 AND 5; 6 - -3; - (2 * 3)
120 CLEAR: PRINT A%; B%; K%; M%(2, 3)
REM expect-row 0  7  1  2
REM expect-row 1  12  23 -4  0  1
REM expect-row 2  3  5
REM expect-row 3  255  15  5  16 -32768 -25536  11  6
REM expect-row 4  0  0 -1  9 -6
REM expect-row 5  0  0  0  0
