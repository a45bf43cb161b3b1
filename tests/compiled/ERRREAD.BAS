10 REM Failed INPUT # and LINE INPUT #, each answered C at the handler's question (keys typed into
20 REM the BIOS keyboard buffer as ERRSEQ.BAS does): a NUL at the start of a line is End of File, a
30 REM Ctrl-Z at the start of any field too; the variables, elements of a huge array among them, keep their values.
40 DIM K%(6): K%(0) = &H1E: K%(1) = &H1E + 2 * 5: FOR I% = 2 TO 6: K%(I%) = &H2E63: NEXT
50 BSAVE "KEYS.BIN", VARPTR(K%(0)), 14: BLOAD "KEYS.BIN", &H1A, &H40
60 OPEN "R", 1, "ZERO.TXT": PRINT #1, CHR$(0); "abc"; CHR$(13); CHR$(10);: CLOSE 1
70 OPEN "I", 1, "ZERO.TXT": A$ = "old": LINE INPUT #1, A$: PRINT A$: LINE INPUT #1, A$: PRINT A$: CLOSE 1
80 OPEN "O", 1, "MARK.TXT": CLOSE 1
90 DIM G#(2), S$(2), N%(2), H#(9000): G#(1) = 5: S$(1) = "s": N%(1) = 3: H#(8999) = 2
100 OPEN "I", 1, "MARK.TXT": INPUT #1, G#(1), S$(1): LINE INPUT #1, S$(1): INPUT #1, N%(1): INPUT #1, H#(8999)
110 PRINT G#(1); S$(1); N%(1); H#(8999): CLOSE
REM expect-row 0 End of File Error in File #001
REM expect-row 1 (C)ontinue or (S)top?
REM expect-row 2 old
REM expect-row 3 abc
REM expect-row 4 End of File Error in File #001
REM expect-row 6 End of File Error in File #001
REM expect-row 8 End of File Error in File #001
REM expect-row 10 End of File Error in File #001
REM expect-row 11 (C)ontinue or (S)top?
REM expect-row 12  5 s 3  2
REM expect-file ZERO.TXT
