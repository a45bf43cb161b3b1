10 REM Numbers as strings and back: STR$, HEX$, OCT$, BIN$, UNS$, VAL, MKI$, CVI, MKB$, CVB
20 PRINT STR$(10); STR$(1E15); STR$(1E16); STR$(.01); STR$(-7); "|"
30 PRINT HEX$(-1); " "; OCT$(8); " "; BIN$(5); " "; UNS$(-1); " "; UNS$(7)
40 PRINT VAL("&HFF"); VAL("&X101"); VAL("  12.5E1xyz"); VAL("abc"); VAL("1 2")
50 A$ = "-2.5": B$ = STR$(.25): C$ = B$ + "E2": PRINT VAL(A$); VAL(B$); VAL(C$)
60 PRINT CVI(MKI$(-32768)); CVI(MKI$(-1)); CVI(MKI$(0)); CVI(MKI$(32767))
70 PRINT CVI(""); CVI("A"); CVI("AB"); CVB("abc"); CVB(MKB$(-1.5)); LEN(MKB$(0))
80 D# = 1 / 3: PRINT D# = CVB(MKB$(D#)); HEX$(CVI(MKI$(12345))); " "; STR$(D#)
90 S! = .1: PRINT CVB(MKB$(S!)); UNS$(CVI(MKI$(-2)))
REM expect-row 0  10 1000000000000000 1E16 1E-2-7|
REM expect-row 1 FFFF 000010 0000000000000101 65535 00007
REM expect-row 2  255  5  125  0  1
REM expect-row 3 -2.5  .25  25
REM expect-row 4 -32768 -1  0  32767
REM expect-row 5  0  65  16961  0 -1.5  8
REM expect-row 6 -1 3039  .3333333333333333
REM expect-row 7  .1000000014901161 65534
