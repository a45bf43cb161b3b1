10 REM String expressions: concatenation, the functions of the accumulator, comparisons
20 B$ = "CD": A$ = "AB" + B$ + CHR$(69)
30 PRINT A$; LEN(A$); ASC(A$)
40 IF "ABC" < "ABCD" THEN PRINT "ABC<ABCD" ELSE PRINT "wrong"
50 IF "abc" > "ABC" THEN PRINT "abc>ABC" ELSE PRINT "wrong"
60 IF A$ = "ABCDE" THEN PRINT "equal"; A$ <> "ABCDE"; A$ >= "ABCDE"; A$ << "B"
70 X$ = "HELLO WORLD"
80 PRINT LEFT$(X$, 0); "|"; MID$(X$, 5, 0); "|"; LEFT$(X$, 300); "|"; RIGHT$(X$, 100)
90 PRINT MID$(X$, 0, 2); "|"; MID$(X$, 7); "|"; MID$(X$, 20); "|"; UCASE$("mixed Case 1")
100 PRINT INSTR(3, "abcabc", "bc"); INSTR(1, X$, ""); INSTR(0, X$, "O"); INSTR(X$, "Z")
110 P$ = STRING$(3, "*") + SPACE$(2) + STRING$(2, 65) + STRING$(256, 66) + "|"
120 PRINT P$; LEN(P$)
130 A$ = STRING$(150, 65): B$ = STRING$(150, 66): A$ = A$ + B$
140 PRINT LEN(A$); RIGHT$(A$, 2)
150 DIM N$(3): N$(0) = "pear": N$(1) = "apple": N$(2) = "fig"
160 IF N$(1) < N$(0) THEN SWAP N$(0), N$(1)
170 PRINT N$(0); " "; N$(1); " "; N$(2); N$(2) > N$(1)
180 MID$(X$, 2, 3) = "XYZW": PRINT X$
190 MID$(X$, 11) = "XYZW": PRINT X$
200 MID$(N$(2), 2) = "ax": PRINT N$(2); LEN(N$(2))
210 PRINT "a" + "b" + N$(0) + LEFT$(N$(1), 1)
220 W$ = "first second": PRINT MID$(W$, INSTR(W$, " ") + 1); "|"; LEFT$(W$, LEN(W$) - 7)
REM expect-row 0 ABCDE 5  65
REM expect-row 1 ABC<ABCD
REM expect-row 2 abc>ABC
REM expect-row 3 equal 0 -1 -1
REM expect-row 4 ||HELLO WORLD|HELLO WORLD
REM expect-row 5 HE|WORLD||MIXED CASE 1
REM expect-row 6  5  0  5  0
REM expect-row 7 ***  AA| 8
REM expect-row 8  150 AA
REM expect-row 9 apple pear fig 0
REM expect-row 10 HXYZO WORLD
REM expect-row 11 HXYZO WORLX
REM expect-row 12 fax 3
REM expect-row 13 abapplep
REM expect-row 14 second|first
