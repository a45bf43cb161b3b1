10 REM Numbers of strings and strings of numbers in expressions of both modes
20 A$ = "12.5": B$ = "  12.5E1xyz"
30 X! = VAL(A$) * 2: PRINT X!; VAL(B$); VAL("abc"); VAL("&HFF"); VAL("&X101")
40 N% = VAL(A$): PRINT N%; LEN(A$) * 1.5; ASC(A$) + 0.5
50 PRINT STR$(10); "|"; STR$(-2.5); "|"; HEX$(-1); "|"; OCT$(8); "|"; BIN$(5); "|"; UNS$(-1)
60 M$ = MKI$(-2): PRINT LEN(M$); CVI(M$); CVI(MKI$(12345)); CVB(MKB$(1.25))
70 IF VAL(A$) > 12 THEN PRINT "over twelve"
80 I% = INSTR(2, "a,b,c", ","): J! = INSTR("a,b,c", ",") / 2: PRINT I%; J!
90 PRINT LEFT$(STR$(3 / 4), 3); "|"; CHR$(64 + LEN("abc")); CHR$(ASC("a") - 32)
REM expect-row 0  25  125  0  255  5
REM expect-row 1  12  6  49.5
REM expect-row 2  10|-2.5|FFFF|000010|0000000000000101|65535
REM expect-row 3  2 -2  12345  1.25
REM expect-row 4 over twelve
REM expect-row 5  2  1
REM expect-row 6  0|CA
