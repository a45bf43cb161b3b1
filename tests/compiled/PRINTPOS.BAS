1 REM PRINT @(row, column): the cursor moves first, then the items; TAB and zones count from there
2 REM PRINT %(x, y): the cell under the point of the 1024 x 768 plane, truncated toward zero
20 PRINT @(3,10) "at 3,10";
30 PRINT @(1,0) "row 1";TAB(20);"tab";
40 PRINT @(5,2) 7,"Z"
50 PRINT "next"
60 R% = 8: C% = R% * 2: PRINT @(R%, C% - 1) "computed"
70 PRINT @(10,5)
80 PRINT "after";
90 PRINT @(12,78) "wrap"
100 PRINT @(0,0) "top";
103 PRINT %(640,450) "pct";
106 PRINT %(-5,500) "neg"
108 X% = 300: PRINT %(X% + 8, 600) "sum"
110 PRINT @(20,0) "end"
REM expect-row 0 top
REM expect-row 1 row 1               tab
REM expect-row 2
REM expect-row 3           at 3,10
REM expect-row 5    7            Z
REM expect-row 6 next
REM expect-row 8                computed
REM expect-row 10
REM expect-row 11 after
REM expect-row 12                                                                               wr
REM expect-row 13 ap
REM expect-row 14                                                   pct
REM expect-row 16 neg
REM expect-row 19                         sum
REM expect-row 20 end
