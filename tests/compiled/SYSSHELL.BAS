10 REM SHELL and CALL with a command: the command processor runs it and the program goes on
20 PRINT "BEFORE"
30 SHELL "ECHO FROM SHELL"
40 PRINT "AFTER"
50 C$ = "ECHO CALLED": CALL C$ + " TOO"
60 SHELL "ECHO ONE>T.TXT": SHELL "TYPE T.TXT": SHELL "DEL T.TXT"
70 PRINT PATH$(0): SHELL "MD SUB": SHELL "CD SUB": PRINT PATH$(0): SHELL "CD ..": SHELL "RD SUB": PRINT PATH$(0)
80 PRINT "END"
REM expect-row 0 BEFORE
REM expect-row 1 FROM SHELL
REM expect-row 2 AFTER
REM expect-row 3 CALLED TOO
REM expect-row 4 ONE
REM expect-row 5 C:\
REM expect-row 6 C:\SUB
REM expect-row 7 C:\
REM expect-row 8 END
