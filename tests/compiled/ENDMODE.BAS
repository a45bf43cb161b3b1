10 REM END = n with a high byte sets the start-up video mode again (the screen is
20 REM cleared) and ends with n modulo 256
30 PRINT "cleared by the mode reset"
40 END = 300
REM expect-row 0
REM expect-exit 44
