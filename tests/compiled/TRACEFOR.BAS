10 REM TRON in a FOR loop: NEXT goes back to the body's first line, whose trace call runs again
20 TRON
30 FOR I% = 1 TO 2
40 PRINT I%;
50 NEXT
60 TROFF
REM expect-row 0  00020 00030 00040 1  00050 00040 2  00050 00060
