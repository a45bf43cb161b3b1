10 REM The built-in handler's (C)ontinue or (S)top? in a running program, answered with x (ignored), c and S:
20 REM the program types the keys itself, its words BSAVEd and BLOADed into the BIOS keyboard buffer at 0040:001A
30 DIM K%(4): K%(0) = &H1E: K%(1) = &H1E + 2 * 3: K%(2) = &H2D78: K%(3) = &H2E63: K%(4) = &H1F53
40 BSAVE "KEYS.BIN", VARPTR(K%(0)), 10: BLOAD "KEYS.BIN", &H1A, &H40
50 OPEN "O", 1, "OUT.TXT": PRINT #1, "kept"
60 OPEN "I", 2, "MISSING.TXT"
70 PRINT "continued": PRINT #1, "more"
80 OPEN "I", 3, "MISSING.TXT"
90 PRINT "not reached": PRINT #1, "not written"
REM expect-row 0 File Not Found Error in File #002
REM expect-row 1 (C)ontinue or (S)top?
REM expect-row 2 continued
REM expect-row 3 File Not Found Error in File #003
REM expect-row 4 (C)ontinue or (S)top?
REM expect-row 5
REM expect-exit 0
REM expect-file OUT.TXT
REM expect-line OUT.TXT 1 kept
REM expect-line OUT.TXT 2 more
