10 REM A random file of 20-byte records across two blocks: written, read out of order, updated
20 OPEN "R", 1, "PARTS.DAT", 20
30 FOR I% = 0 TO 9: RECORD #1, I%: N$ = "part" + STR$(I%): P! = I% * 1.5: Q% = I% * 100
40 WRITE #1, N$;12, P!, Q%: NEXT
50 FOR K% = 1 TO 3: READ R%: RECORD #1, R%: READ #1, N$;12, P!, Q%
60 PRINT R%; N$; "|"; P!; Q%; REC(1); LOC(1): NEXT
70 DATA 6, 0, 9
80 RECORD #1, 6, 12: P! = 99.25: WRITE #1, P!
90 RECORD #1, 6: READ #1, N$;12, P!, Q%: PRINT N$; "|"; P!; Q%; LOF(1); REC(1); LOC(1)
100 CLOSE 1
110 OPEN "RD", 2, "PARTS.DAT", 20: RECORD #2, 6: READ #2, N$;12, P!: PRINT N$; P!
120 RECORD 2, 3, 1: N$ = "ART": WRITE #2, N$;3: RECORD #2: CLOSE
130 DIM S$(2), V#(2), N%(2): OPEN "R", 1, "PARTS.DAT", 20: RECORD #1, 3: READ #1, S$(1);12, V#(2)
140 PRINT S$(1); "|"; LOF(1)
150 S$(2) = "elem": V#(1) = 2.5: N%(2) = -9: RECORD #1, 10: WRITE #1, S$(2);12, V#(1)
160 RECORD #1, 10: READ #1, S$(0);12, V#(0): RECORD #1, 2, 16: WRITE #1, N%(2): RECORD #1, 2, 16: READ #1, N%(1)
170 PRINT S$(0); V#(0); N%(1); LOF(1): CLOSE
REM expect-row 0  6 part 6      | 9  600  6  18
REM expect-row 1  0 part 0      | 0  0  0  18
REM expect-row 2  9 part 9      | 13.5  900  9  18
REM expect-row 3 part 6      | 99.25  600  10  6  18
REM expect-row 4 part 6       99.25
REM expect-row 5 pART 3      | 10
REM expect-row 6 elem         2.5 -9  11
REM expect-file PARTS.DAT
