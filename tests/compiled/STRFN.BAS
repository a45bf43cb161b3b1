10 REM String user functions and parameters; numbers where strings are needed
20 DEF FN TWICE$(S$) = S$ + S$
30 DEF FN PART$(S$, N%) = LEFT$(S$, N%) + "."
40 DEF FN SAME%(A$, B$) = A$ = B$
50 LONG FN WRAP$(L$, R$, T$)
60 W$ = L$ + T$
70 END FN = W$ + R$
80 A$ = "ab": DIM E$(2): E$(1) = "elem"
90 PRINT FN TWICE$(A$); " "; FN TWICE$("xy"); " "; FN TWICE$(E$(1))
100 PRINT FN PART$("string", 3); FN PART$(A$, 0); FN SAME%(A$, "ab"); FN SAME%(A$, "AB")
110 PRINT FN WRAP$("[", "]", A$); FN WRAP$("<", ">", E$(1))
120 FN WRAP$("(", ")", "dropped"): PRINT W$
130 R$ = FN TWICE$(A$) + FN PART$(A$, 1): PRINT R$
REM expect-row 0 abab xyxy elemelem
REM expect-row 1 str..-1  0
REM expect-row 2 [ab]<elem>
REM expect-row 3 (dropped
REM expect-row 4 ababa.
