10 REM CSRLIN: the row of the cursor, counted from the LOCATE origin (LOCATE takes the column first here)
20 LOCATE 5, 3: R% = CSRLIN: PRINT R%
30 PRINT @(9,0) "row"; CSRLIN
40 LOCATE CSRLIN + 2, 1: PRINT "two down"
REM expect-row 1             two down
REM expect-row 3       3
REM expect-row 9 row 9
