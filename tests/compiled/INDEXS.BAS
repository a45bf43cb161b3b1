10 REM The INDEX$ list: assign past the end, replace, insert, delete, INDEXF and its start, CLEAR INDEX$, a full list
20 CLEAR 40
30 INDEX$(5) = "five": GOSUB 900
40 INDEX$(0) = "ap" + "ple": INDEX$ I(1) = "apricot": GOSUB 900
50 INDEX$(1) = "APRICOT JAM": INDEX$ D(2): INDEX$ d(20): GOSUB 900
60 PRINT INDEXF("ap"); INDEXF("ap", 1); INDEXF("AP", 1); INDEXF(""); INDEXF("five", 2); INDEXF("x")
70 A$ = "f": N% = 3: PRINT INDEXF(A$ + "i", N% - 2); INDEX$(N% + 1); LEN(INDEX$(5)); INDEXF("fiv", INSTR("abc", "c"))
80 X! = INDEXF("APR") / 2: PRINT X!; INDEXF("ap", -1)
90 INDEX$(2) = "this is far too long for the list": INDEX$ I(0) = "and so is this": GOSUB 900
100 INDEX$ I(7) = "at 7": INDEX$(8) = "": GOSUB 900
110 INDEX$(9) = "1234567": PRINT "["; INDEX$(9); "]";: INDEX$(9) = "123456": PRINT "["; INDEX$(9); "]"; INDEXF("123")
120 CLEAR INDEX$: PRINT INDEXF("ap"); "["; INDEX$(0); "]"
130 END
900 I% = 0
910 PRINT "["; INDEX$(I%); "]";: I% = I% + 1: IF I% < 9 THEN 910
920 PRINT: RETURN
REM expect-row 0 [][][][][][five][][][]
REM expect-row 1 [apple][apricot][][][][][five][][]
REM expect-row 2 [apple][APRICOT JAM][][][][five][][][]
REM expect-row 3  0 -1  1 -1  5 -1
REM expect-row 4  5  4  5
REM expect-row 5  .5 -1
REM expect-row 6 [apple][APRICOT JAM][][][][five][][][]
REM expect-row 7 [apple][APRICOT JAM][][][][five][][at 7][]
REM expect-row 8 [][123456] 9
REM expect-row 9 -1 []
