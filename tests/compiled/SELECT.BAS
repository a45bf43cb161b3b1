1 REM SELECT: CASE lists, IS and relations, CASE ELSE; integer, floating and string selectors
10 I% = 0
20 A% = I%: GOSUB 1000: I% = I% + 1: IF I% < 5 THEN 20
30 PRINT
40 X# = 0.5: GOSUB 2000: X# = -3: GOSUB 2000: X# = 2.25: GOSUB 2000: X# = 1E20: GOSUB 2000
50 PRINT
60 A$ = "pear": GOSUB 3000: A$ = "apple": GOSUB 3000: A$ = "zebra": GOSUB 3000: A$ = "": GOSUB 3000
70 PRINT
80 DIM W$(2): W$(1) = "fig": SELECT W$(1): CASE "fig": PRINT "element fig": CASE ELSE: PRINT "wrong": END SELECT
90 A% = 14: GOSUB 4000: A% = 1: GOSUB 4000: A% = 20: GOSUB 4000
100 PRINT
110 SELECT: CASE A% > 100: PRINT "big": CASE A% = 20: PRINT "twenty": CASE ELSE: PRINT "other": END SELECT
120 END
1000 SELECT A%
1010 CASE 1, 2
1020 PRINT "a";
1030 CASE IS >= 4
1040 PRINT "b";
1050 CASE ELSE
1060 PRINT "e";
1070 END SELECT
1080 RETURN
2000 SELECT CASE X#
2010 CASE 0.5, 2.25
2020 PRINT "h";
2030 CASE < 0
2040 PRINT "n";
2050 CASE IS > 1E19
2060 PRINT "g";
2070 END SELECT
2080 RETURN
3000 SELECT A$
3010 CASE "apple", "pear"
3020 PRINT "f";
3030 CASE IS > "m"
3040 PRINT "m";
3050 CASE ""
3060 PRINT "0";
3070 END SELECT
3080 RETURN
4000 REM fourteen items: the first ones reach the body only with the long jump form
4010 SELECT A%
4020 CASE 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14
4030 B% = 0: B% = B% + A% * 3: B% = B% + A% * 3: B% = B% + A% * 3: B% = B% + A% * 3
4040 B% = B% + A% * 3: B% = B% + A% * 3: B% = B% + A% * 3: B% = B% + A% * 3
4050 C% = (B% + A%) * 2 - A% * 2: C% = C% / 2: C% = C% - B% + A% * 4: C% = (C% - A% * 4) + B%
4060 PRINT "L"; C%;
4070 CASE ELSE
4080 PRINT "none";
4090 END SELECT
4100 RETURN
REM expect-row 0 eaaeb
REM expect-row 1 hnhg
REM expect-row 2 ffm0
REM expect-row 3 element fig
REM expect-row 4 L 336 L 24 none
REM expect-row 5 twenty
