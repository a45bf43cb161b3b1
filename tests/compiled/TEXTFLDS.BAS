10 REM INPUT # and LINE INPUT # of text PRINT # does not end with CR LF (mode R adds no Ctrl-Z)
20 Q$ = CHR$(34): E$ = CHR$(13) + CHR$(10)
30 OPEN "R", 1, "F1.TXT": PRINT #1, "12,ab";: CLOSE 1
40 OPEN "I", 1, "F1.TXT": INPUT #1, A%, B$: PRINT A%; B$; EOF(1): CLOSE 1
50 OPEN "R", 1, "F2.TXT": PRINT #1, Q$; "x,y"; Q$; " z,  w"; E$;: CLOSE 1
60 OPEN "I", 1, "F2.TXT": INPUT #1, A$, B$: PRINT A$; "|"; B$; "|"; EOF(1): CLOSE 1
70 OPEN "R", 1, "F3.TXT": PRINT #1, "&HFF, 1.5E3 ,-7"; E$;: CLOSE 1
80 OPEN "I", 1, "F3.TXT": INPUT #1, A%, B#, C!: PRINT A%; B#; C!: CLOSE 1
90 OPEN "R", 1, "F4.TXT": PRINT #1, E$; E$; "z";: CLOSE 1
100 OPEN "I", 1, "F4.TXT": FOR I% = 1 TO 3: LINE INPUT #1, A$: PRINT A$; "|";: NEXT: PRINT EOF(1): CLOSE 1
110 OPEN "R", 1, "F5.TXT": PRINT #1, "ab"; CHR$(26); "cd";: CLOSE 1
120 OPEN "I", 1, "F5.TXT": LINE INPUT #1, A$: PRINT A$; EOF(1); EOF(1): CLOSE 1
130 OPEN "R", 1, "F6.TXT": PRINT #1, "xyz";: CLOSE 1
140 OPEN "I", 1, "F6.TXT": PRINT EOF(1); EOF(1);: LINE INPUT #1, A$: PRINT A$; EOF(1): CLOSE 1
150 OPEN "R", 1, "F7.TXT": PRINT #1, STRING$(150, "a"); STRING$(150, "b"); E$;: CLOSE 1
160 OPEN "I", 1, "F7.TXT": LINE INPUT #1, A$: LINE INPUT #1, B$: PRINT LEN(A$); LEN(B$); RIGHT$(A$, 2); B$: CLOSE
REM expect-row 0  12 ab-1
REM expect-row 1 x,y|w|-1
REM expect-row 2  255  1500 -7
REM expect-row 3 ||z|-1
REM expect-row 4 ab-1 -1
REM expect-row 5  0  0 xyz-1
REM expect-row 6  255  45 bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
REM expect-file F2.TXT
REM expect-file F7.TXT
