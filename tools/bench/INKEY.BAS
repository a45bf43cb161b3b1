10 REM Waits for a key with INKEY$, for tools/bench-idle.
20 A$ = INKEY$
30 IF A$ = "" THEN 20
40 END
