10 REM OPEN in each mode and CLOSE: O leaves a Ctrl-Z, A writes over it, E and R add none; a file of
15 REM only Ctrl-Z is at its end for EOF before any input
20 OPEN "O", 1, "MARK.TXT": CLOSE 1
30 OPEN O, #2, "TWICE.TXT": OPEN "A", 3, "TWICE.TXT": CLOSE
40 N$ = "RANDOM.DAT": OPEN "RW", 1, N$, 16: OPEN E, 2, "MARK.TXT": RESET
50 OPEN "A", 4, "APPENDED.TXT": CLOSE #4
60 OPEN "I", 1, "MARK.TXT": PRINT EOF(1): CLOSE: PRINT "done"
REM expect-row 0 -1
REM expect-row 1 done
REM expect-file MARK.TXT
REM expect-file TWICE.TXT
REM expect-file RANDOM.DAT
REM expect-file APPENDED.TXT
REM expect-line MARK.TXT 1 
