REM A clock: the time of day in the middle of the screen until a key is pressed
CLS
PRINT @(8, 28) "Press a key to stop"
WHILE INKEY$ = ""
  PRINT @(10, 36) TIME$;
WEND
PRINT @(12, 0) "Stopped at "; TIME$; " on "; DATE$
