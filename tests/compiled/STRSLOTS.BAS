10 REM Strings longer than their slots are cut to them; the next variable keeps its value
20 DEF LEN = 5
30 A$ = "0123456789": B$ = "keep"
40 PRINT A$; "|"; B$; LEN(A$)
45 DEF FN CUT$(S$) = S$ + "!"
50 DIM 2 C$, 3 D$(2), E$
60 E$ = "after": C$ = A$ + A$: D$(0) = "ABCDEFG": D$(1) = "xy": D$(2) = "last one"
70 PRINT C$; "|"; D$(0); "|"; D$(1); "|"; D$(2); "|"; E$
80 DEF LEN = 255
90 F$ = STRING$(255, 46): G$ = "G"
100 F$ = F$ + "X": PRINT LEN(F$); G$
110 H$ = FN CUT$("abcdefgh")
130 PRINT FN CUT$("abcdefgh"); "|"; H$; "|"; B$
140 L$ = "longer text": SWAP A$, L$: PRINT A$; "|"; L$; "|"; B$
150 SWAP D$(0), D$(1): DIM 6 W$(1): W$(1) = "wide12": SWAP W$(1), D$(2): PRINT D$(0); D$(1); "|"; W$(1); "|"; D$(2)
REM expect-row 0 01234|keep 5
REM expect-row 1 01|ABC|xy|las|aft
REM expect-row 2  255 G
REM expect-row 3 abcde!|abcde!|keep
REM expect-row 4 longe|01234|keep
REM expect-row 5 xyABC|las|wid
