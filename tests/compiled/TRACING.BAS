10 REM TRON traces the lines after it in the text, whatever order they run in:
20 REM lines 30 and 50, run after the TRON in line 100, come before it
30 GOSUB 100: PRINT "back"
40 TROFF
50 PRINT "quiet": GOTO 200
100 TRON
110 PRINT "sub";
120 RETURN
200 PRINT "traced";
210 TROFF
220 PRINT "off";
230 END
REM expect-row 0  00100 00110sub 00120back
REM expect-row 1 quiet
REM expect-row 2  00200traced 00210off
