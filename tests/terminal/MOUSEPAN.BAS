10 PRINT "mouse"; MOUSE(0)
20 X% = MOUSE(1): Y% = MOUSE(2): B% = MOUSE(3)
30 IF X% <> PX% OR Y% <> PY% OR B% <> PB% THEN PRINT X%; Y%; B%: PX% = X%: PY% = Y%: PB% = B%
40 IF INKEY$ = "" THEN 20
50 PRINT "bye"
