10 REM Drawing in a text mode: the logical point names a cell, the colour is the character
20 CLS: COLOR 65: PLOT 512,384
30 PLOT 0,0 TO 1023,0
40 COLOR 7: LOCATE 0,2: PRINT POINT(512,384); POINT(-13,0); POINT(512,0)
50 LOCATE 0,3: PRINT "LOCATE x, y: column"; : LOCATE 30,4: PRINT "30, row 4"
60 LOCATE 0,5
REM expect-row 0 AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA
REM expect-row 2  1 -1  1
REM expect-row 3 LOCATE x, y: column
REM expect-row 4                               30, row 4
REM expect-row 12                                         A
