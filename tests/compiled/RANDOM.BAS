10 REM RANDOMIZE n starts the generator at W = n, X = 0: the same sequence on every machine;
20 REM RANDOMIZE alone and RANDOM seed it from the clock or from n as well
30 RANDOMIZE 1: PRINT RND(10); RND(10); RND(100); RND(1000); RND(6)
40 RANDOMIZE 1: A% = RND(10): RANDOM 1: B% = RND(10): PRINT A%; B%
50 RANDOMIZE 12345: PRINT RND(32767); RND(2); RND(50)
60 RANDOMIZE 7: PRINT MAYBE
70 RANDOMIZE: X% = RND(10): PRINT X% >= 1 AND X% <= 10
80 RANDOMIZE 1.9: PRINT RND(10); RND(10.5)
REM expect-row 0  2  3  17  289  3
REM expect-row 1  2  2
REM expect-row 2  29088  1  10
REM expect-row 3 -1
REM expect-row 4 -1
REM expect-row 5  2  3
