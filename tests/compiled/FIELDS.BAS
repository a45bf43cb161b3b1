10 REM Field lengths of WRITE # and READ #, and LOF, REC and LOC at the edges (a file of 300 bytes)
20 A$ = "seventy": B$ = "ab": OPEN "R", 1, "FIELD5.DAT", 5
30 WRITE #1, A$;5, B$;5, A$;0, B$;-3, B$;290: PRINT LOF(1); REC(1); LOC(1)
40 RECORD #1, 1: READ #1, C$;5, D$;3: PRINT C$; "|"; D$; "|"; LEN(D$)
50 RECORD #1, 2: READ #1, E$;260: PRINT LEN(E$); REC(1); LOC(1): CLOSE
60 OPEN "R", 2, "FIELD5.DAT", 128: PRINT LOF(2);: RECORD #2, 2.9: PRINT LOC(2.7); REC(2): CLOSE 2
70 OPEN "R", 3, "FIELD5.DAT", 0: PRINT LOF(3);: RECORD #3, 65535: PRINT REC(3); LOC(3);
80 RECORD #3, 0, 6: READ #3, C$;3: PRINT C$; REC(3): CLOSE 3
90 OPEN "R", 1, "FIELD5.DAT", 1000: PRINT LOF(1);: RECORD #1, 1, 5: PRINT REC(1); LOC(1); FCB(1); FCB(2): CLOSE
100 OPEN "O", 3, "Z.TXT": PRINT #3, "ab": CLOSE 3: OPEN "R", 3, "Z.TXT", 1: LINE INPUT #3, L$: PRINT EOF(3);
110 RECORD #3, 0: READ #3, C$;4: PRINT EOF(3);: READ #3, C$;1: PRINT ASC(C$); EOF(3): CLOSE
REM expect-row 0  60  60  0
REM expect-row 1 ab   |ab | 3
REM expect-row 2  255  54  0
REM expect-row 3  3  0  2
REM expect-row 4  300 -1  0 b   9
REM expect-row 5  1  1  5  908  1046
REM expect-row 6 -1  0  26 -1
REM expect-file FIELD5.DAT
