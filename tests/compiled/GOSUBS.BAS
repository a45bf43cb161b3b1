10 REM Subroutines: nested GOSUB, RETURN, and RETURN to a line
20 D% = 0: GOSUB 100: PRINT "back"; D%
30 GOSUB 200
40 PRINT "not reached"
50 PRINT "after RETURN 50": GOSUB "Label": PRINT "end"
60 END
100 D% = D% + 1: PRINT "level"; D%
110 IF D% < 4 THEN GOSUB 100
120 D% = D% - 1: RETURN
200 PRINT "in 200": RETURN 50
"Label" PRINT "at the label": RETURN
REM expect-row 0 level 1
REM expect-row 4 back 0
REM expect-row 8 end
