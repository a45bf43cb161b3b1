10 REM LONG IF / XELSE / END IF, WHILE / WEND, DO / UNTIL with integer, floating and string conditions
20 A% = 3: X! = 0.5: S$ = "abc"
30 LONG IF A% = 3
40   PRINT "three";
50 XELSE
60   PRINT "not three";
70 END IF
80 LONG IF X! > 1
90   PRINT " big";
100 XELSE
110  PRINT " small";
120 END IF
130 LONG IF S$ = "abc": PRINT " abc": END IF
140 I% = 0: WHILE 0: I% = I% + 1: WEND: PRINT "while 0"; I%
150 I% = 0: DO: I% = I% + 1: UNTIL 1: PRINT "until 1"; I%
160 I% = 0: T% = 0
170 WHILE I% < 10
180   I% = I% + 1: J% = 0
190   DO
200     J% = J% + 1
210     LONG IF (I% + J%) MOD 2 = 0
220       T% = T% + 1
230     END IF
240   UNTIL J% >= I%
250 WEND
260 PRINT "pairs"; T%
270 F! = 1: N% = 0
280 WHILE F! < 1000: F! = F! * 2.5: N% = N% + 1: WEND
290 PRINT "floating"; N%
300 W$ = "": DO: W$ = W$ + "x": UNTIL W$ = "xxxx": PRINT W$
310 W$ = "": WHILE W$ < "xxx": W$ = W$ + "x": WEND: PRINT W$
320 LONG IF 0: PRINT "wrong": END IF: PRINT "after"
330 I% = 0
340 DO
350   I% = I% + 1
360   LONG IF I% = 2: PRINT "two ";: XELSE: LONG IF I% = 4: PRINT "four ";: END IF: END IF
370 UNTIL I% = 5: PRINT
380 K% = 0: WHILE K% < 3: K% = K% + 1: LONG IF K% = 2: PRINT "k2";: XELSE: PRINT "k";K%;: END IF: WEND: PRINT
390 REM every kind nested in every other
400 T% = 0: FOR I% = 1 TO 3: J% = 0: WHILE J% < I%: J% = J% + 1: SELECT J%
410   CASE 1: DO: T% = T% + 1: UNTIL 1
420   CASE 2: LONG IF I% = 3: T% = T% + 10: XELSE: T% = T% + 100: END IF
430   CASE ELSE: FOR K! = 0.5 TO 2: T% = T% + 1000: NEXT
440 END SELECT: WEND: NEXT I%: PRINT "all"; T%
450 P$ = "": DO: SELECT CASE LEN(P$): CASE 0: P$ = "a": CASE ELSE: P$ = P$ + "b": END SELECT: UNTIL P$ >= "abb": PRINT P$
REM expect-row 0 three small abc
REM expect-row 1 while 0 0
REM expect-row 2 until 1 1
REM expect-row 3 pairs 30
REM expect-row 4 floating 8
REM expect-row 5 xxxx
REM expect-row 6 xxx
REM expect-row 7 after
REM expect-row 8 two four
REM expect-row 9 k 1 k2k 3
REM expect-row 10 all 2113
REM expect-row 11 abb
