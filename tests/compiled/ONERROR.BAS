10 REM ON ERROR GOSUB: a failed RUN 1 (file 1 not open) enters the handler line
20 ON ERROR GOSUB 100
30 PRINT "chain"
40 RUN 1
50 PRINT "not reached"
100 PRINT "handled"
110 END
REM expect-row 0 chain
REM expect-row 1 handled
