10 REM SHELL and CALL with a command: the command processor runs it and the program goes on
20 PRINT "BEFORE"
30 SHELL "ECHO FROM SHELL"
40 PRINT "AFTER"
50 C$ = "ECHO CALLED": CALL C$ + " TOO"
60 PRINT "END"
REM needs-command-interpreter
REM expect-row 0 BEFORE
REM expect-row 1 FROM SHELL
REM expect-row 2 AFTER
REM expect-row 3 CALLED TOO
REM expect-row 4 END
