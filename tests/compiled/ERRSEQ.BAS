10 REM File errors of the text statements answered at the handler's question: C goes on after
20 REM the statement with the variable unchanged, S ends the program. The program types the keys
30 REM itself, its words BSAVEd and BLOADed into the BIOS keyboard buffer at 0040:001A.
40 DIM K%(9): K%(0) = &H1E: K%(1) = &H1E + 2 * 8: FOR I% = 2 TO 8: K%(I%) = &H2E63: NEXT: K%(9) = &H1F73
50 BSAVE "KEYS.BIN", VARPTR(K%(0)), 20: BLOAD "KEYS.BIN", &H1A, &H40
60 OPEN "O", 1, "E.TXT": PRINT #1, "one": CLOSE
70 OPEN "I", 1, "E.TXT": A$ = "kept": N% = 7: LINE INPUT #1, A$: LINE INPUT #1, A$: PRINT A$; "|"
80 INPUT #1, N%: PRINT N%: PRINT #1, "x"
90 PRINT EOF(1); EOF(3): ROUTE 0
100 OPEN "O", 2, "W.TXT": INPUT #2, N%: PRINT N%
110 OPEN "I", 9, "X": A$ = "b": PRINT A$: PRINT #-22, "nowhere"
120 PRINT #5, "x"
130 PRINT "not reached"
REM expect-row 0 End of File Error in File #001
REM expect-row 1 (C)ontinue or (S)top?
REM expect-row 2 one|
REM expect-row 3 End of File Error in File #001
REM expect-row 4 (C)ontinue or (S)top?
REM expect-row 5  7
REM expect-row 6 Read Only Error in File #001
REM expect-row 7 (C)ontinue or (S)top?
REM expect-row 8 -1 -1
REM expect-row 9 File Not Open Error in File #003
REM expect-row 10 (C)ontinue or (S)top?
REM expect-row 11 Write Only Error in File #002
REM expect-row 12 (C)ontinue or (S)top?
REM expect-row 13  7
REM expect-row 14 Bad File Number Error in File #009
REM expect-row 15 (C)ontinue or (S)top?
REM expect-row 16 b
REM expect-row 17 Bad File Number Error in File #-22
REM expect-row 18 (C)ontinue or (S)top?
REM expect-row 19 Bad File Number Error in File #005
REM expect-row 20 (C)ontinue or (S)top?
REM expect-row 21
REM expect-file E.TXT
REM expect-file W.TXT
