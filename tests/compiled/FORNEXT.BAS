10 REM FOR and NEXT: integer and floating control variables, STEP, NEXT lists, long bodies
20 FOR I% = 1 TO 5: PRINT I%;: NEXT: PRINT I%
30 FOR I% = 1 TO 0: PRINT "once"; I%: NEXT I%
40 N% = 3: FOR I% = N% * 2 TO 1 STEP -N%: PRINT I%;: NEXT: PRINT I%
50 C% = 0: FOR I% = 32760 TO 32767: C% = C% + 1: NEXT: PRINT C%;
60 C% = 0: FOR I% = -32767 TO -32768 STEP -1: C% = C% + 1: NEXT: PRINT C%;
70 C% = 0: FOR I& = 1 TO 3: FOR J% = I& TO 3: C% = C% + 1: NEXT J%, I&: PRINT C%; I&; J%
80 FOR X! = 1 TO 2 STEP .25: PRINT X!;: NEXT X!: PRINT X!
90 C% = 0: FOR X! = 0 TO 1 STEP .1: C% = C% + 1: NEXT: PRINT C%;
100 C% = 0: FOR D# = 0 TO 1 STEP .1: C% = C% + 1: NEXT: PRINT C%;
110 FOR D# = 3 TO 1 STEP -1: PRINT D#;: NEXT: PRINT D#
120 L! = 2.5: FOR X! = .5 TO L! * 2: PRINT X!;: NEXT: PRINT
130 S% = 0: FOR I% = 1 TO 4: S% = S% + 1: S% = S% + 1: S% = S% + 1: S% = S% + 1: S% = S% + 1: S% = S% + 1: S% = S% + 1
140 S% = S% + 1: S% = S% + 1: S% = S% + 1: S% = S% + 1: S% = S% + 1: S% = S% + 1: S% = S% + 1: S% = S% + 1: S% = S% + 1
150 S% = S% + 1: S% = S% + 1: S% = S% + 1: S% = S% + 1: S% = S% + 1: S% = S% + 1: S% = S% + 1: S% = S% + 1: S% = S% + 1
160 S% = S% + 1: S% = S% + 1: S% = S% + 1: S% = S% + 1: S% = S% + 1: S% = S% + 1: S% = S% + 1: S% = S% + 1: S% = S% + 1
170 NEXT: PRINT S%; I%
180 FOR I% = 1 TO 3: GOSUB 300: NEXT: PRINT
190 END
300 FOR K% = I% TO I% + 1: PRINT K%;: NEXT: RETURN
REM expect-row 0  1  2  3  4  5  6
REM expect-row 1 once 1
REM expect-row 2  6  3  0
REM expect-row 3  8  2  6  4  4
REM expect-row 4  1  1.25  1.5  1.75  2  2.25
REM expect-row 5  10  11  3  2  1  0
REM expect-row 6  .5  1.5  2.5  3.5  4.5
REM expect-row 7  136  5
REM expect-row 8  1  2  2  3  3  4
