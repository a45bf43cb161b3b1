10 REM Mode A appends over the closing Ctrl-Z, EOF counts lines, PRINT # USING, ROUTE, PRINT #0
20 OPEN "O", 1, "LOG.TXT": PRINT #1, "one": PRINT #1, "two";: CLOSE 1
30 OPEN "A", 1, "LOG.TXT": PRINT #1, "": PRINT #1, USING "##.##"; 3.14159; 2.5: CLOSE
40 OPEN "A", 2, "LOG.TXT": ROUTE 2: PRINT "routed"; TAB(10); "x", "y": ROUTE 0: PRINT #0, "screen": CLOSE 2
50 OPEN "I", 1, "LOG.TXT": N% = 0
60 WHILE NOT EOF(1): LINE INPUT #1, L$: N% = N% + 1: PRINT N%; L$: WEND: CLOSE 1
70 OPEN "E", 3, "LOG.TXT": PRINT #3, "after the mark": CLOSE 3
80 OPEN "I", 3, "LOG.TXT": N% = 0
90 WHILE NOT EOF(3): LINE INPUT #3, L$: N% = N% + 1: WEND: PRINT N%; "lines before the mark": CLOSE
100 OPEN "O", 4, "EMPTY.TXT": CLOSE 4: OPEN "I", 4, "EMPTY.TXT": PRINT EOF(4): CLOSE 4
REM expect-row 0 screen
REM expect-row 1  1 one
REM expect-row 2  2 two
REM expect-row 3  3  3.14 2.5
REM expect-row 4  4 routed    x     y
REM expect-row 5  4 lines before the mark
REM expect-row 6 -1
REM expect-file LOG.TXT
REM expect-line LOG.TXT 1 one
REM expect-line LOG.TXT 4 routed    x     y
REM expect-file EMPTY.TXT
