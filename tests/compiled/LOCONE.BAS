10 REM LOCATE counting from 1, as the configuration sets it: PRINT @(1,1) is the top-left cell
20 PRINT @(1,1) "top";
30 PRINT @(3,5) "third row, fifth column";
40 PRINT @(5,1)
REM compile-with --locate-from-one
REM expect-row 0 top
REM expect-row 1
REM expect-row 2     third row, fifth column
