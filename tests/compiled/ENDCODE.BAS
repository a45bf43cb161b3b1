10 REM END = n gives the exit code; the statements after it never run
20 PRINT "ending with 44"
30 IF 2 > 1 THEN END = 44
40 PRINT "not reached"
REM expect-row 0 ending with 44
REM expect-row 1
REM expect-exit 44
