10 REM Joysticks A and B and the light pen as MOUSE(1)-MOUSE(3) read them after DEF MOUSE
20 FOR D = 1 TO 3: DEF MOUSE D: PRINT MOUSE(1); MOUSE(2); MOUSE(3): NEXT D
