10 REM Single and double arrays, one of them over 64 KB, and a single one over 64 KB
20 REM with two dimensions: loads, stores and the 32-bit element offsets
30 DIM S!(10), D#(3, 4), H#(9000), G!(150, 150)
40 I% = 0
50 S!(I%) = I% / 4: I% = I% + 1: IF I% <= 10 THEN 50
60 PRINT S!(0); S!(1); S!(10)
70 D#(2, 3) = 1 / 3: D#(3, 4) = -2.5: PRINT D#(2, 3); D#(3, 4); D#(0, 0)
80 H#(0) = 1.5: H#(8191) = 2.5: H#(9000) = -7: PRINT H#(0); H#(8191); H#(9000); H#(8192)
90 G!(150, 150) = 4.5: G!(100, 7) = .5: PRINT G!(150, 150) + G!(100, 7); G!(1, 1); G!(100, 7)
100 I% = 9000: T# = 0
110 H#(I%) = I%: T# = T# + H#(I%): I% = I% - 1: IF I% >= 8990 THEN 110
120 PRINT T#; H#(8995) + G!(100, 7)
130 H#(1) = 11: SWAP H#(1), H#(9000): SWAP S!(1), S!(10): PRINT H#(1); H#(9000); S!(1); S!(10)
REM expect-row 0  0  .25  2.5
REM expect-row 1  .3333333333333333 -2.5  0
REM expect-row 2  1.5  2.5 -7  0
REM expect-row 3  5  0  .5
REM expect-row 4  98945  8995.5
REM expect-row 5  9000  11  2.5  .25
