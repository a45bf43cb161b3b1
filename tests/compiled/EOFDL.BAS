10 REM EOF of files with the D and L options (unbuffered: EOF steps the DOS position back), and the
20 REM Ctrl-Z rule: after a binary READ # only the physical end counts, after text input a Ctrl-Z too
30 OPEN "O", 1, "D.TXT": PRINT #1, "one": PRINT #1, "two,2": CLOSE
40 OPEN "ID", 1, "D.TXT": WHILE NOT EOF(1): LINE INPUT #1, L$: PRINT L$; EOF(1): WEND: CLOSE
50 OPEN "IL", 2, "D.TXT": INPUT #2, A$: PRINT EOF(2); A$: INPUT #2, B$, C%: PRINT B$; C%; EOF(2): CLOSE
60 OPEN "R", 3, "Z.DAT": PRINT #3, "a"; CHR$(26);: CLOSE 3
70 OPEN "R", 3, "Z.DAT": READ #3, S$; 1: PRINT S$; EOF(3): CLOSE 3
80 OPEN "R", 3, "Z.DAT": LINE INPUT #3, S$: PRINT S$; EOF(3): CLOSE 3
REM expect-row 0 one 0
REM expect-row 1 two,2-1
REM expect-row 2  0 one
REM expect-row 3 two 2 -1
REM expect-row 4 a 0
REM expect-row 5 a-1
REM expect-file D.TXT
