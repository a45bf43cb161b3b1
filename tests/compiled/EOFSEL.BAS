10 REM EOF in a subscript of an INPUT # list looks at its own file: the reads stay on the statement's
20 OPEN "O", 1, "A.TXT": PRINT #1, "7,8": CLOSE 1
30 OPEN "O", 2, "B.TXT": PRINT #2, "5": CLOSE 2
40 OPEN "I", 1, "A.TXT": OPEN "I", 2, "B.TXT"
50 DIM B%(2): INPUT #1, A%, B%(EOF(2) + 1): PRINT A%; B%(1)
60 INPUT #2, C%: PRINT C%: CLOSE
REM expect-row 0  7  8
REM expect-row 1  5
