10 REM DOS services: DATE$ set and read, TIME$ and TIMER on one clock, FRE, PATH$, COMMAND$, PATH$ as a term
20 DATE$ = 3, 5, 2026: D$ = DATE$: PRINT D$; " "; LEN(TIME$); MID$(TIME$, 3, 1); MID$(TIME$, 6, 1)
30 DATE$ = , 17: PRINT DATE$: DATE$ = 12, 31, 1999: PRINT DATE$: DATE$ = 13, 40: PRINT DATE$
40 T$ = TIME$: T! = TIMER: H$ = LEFT$(T$, 2): M$ = MID$(T$, 4, 2): S$ = RIGHT$(T$, 2)
45 S! = VAL(H$) * 3600 + VAL(M$) * 60 + VAL(S$)
50 PRINT T! - S! >= 0 AND T! - S! < 2; T! >= 0 AND T! < 86400
60 PRINT FRE(-2) >= 3; FRE(-1) MOD 16; FRE(-1) > 1000; FRE(0) > 0; FRE(100) >= FRE(0); FRE(24); FRE(124); FRE(3 + 256) = FRE(0)
70 PRINT PATH$(0); " "; PATH$(3) = "C:\"; LEN(PATH$(25)); "["; COMMAND$; "]"
80 A$ = "X" + PATH$(0) + "Y": PRINT A$; LEN(A$); PATH$(0) = "C:\"
REM expect-row 0 03/05/26  8 ::
REM expect-row 1 03/17/26
REM expect-row 2 12/31/99
REM expect-row 3 12/31/99
REM expect-row 4 -1 -1
REM expect-row 5 -1  0 -1 -1 -1 -1 -1 -1
REM expect-row 6 C:\ -1  0 []
REM expect-row 7 XC:\Y 5 -1
