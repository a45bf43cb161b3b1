REM Drawing with the mouse in text mode: hold the left button to draw, the right one to
REM rub out, press C to clear the picture and Q to stop
CLS
IF MOUSE(0) = 0 THEN PRINT "This program needs a mouse.": END
PRINT @(24, 0) "Left button: draw  Right button: rub out  C: clear  Q: quit";
MOUSE(4)
DO
  B% = MOUSE(3)
  C% = MOUSE(1) * 5 \ 64: R% = MOUSE(2) * 25 \ 768
  IF R% > 22 THEN R% = 22
  LONG IF B% AND 3
    MOUSE(5)
    IF B% AND 1 THEN PRINT @(R%, C%) CHR$(219); ELSE PRINT @(R%, C%) " ";
    MOUSE(4)
  END IF
  K$ = UCASE$(INKEY$)
  IF K$ = "C" THEN FOR R% = 0 TO 22: PRINT @(R%, 0) SPACE$(80);: NEXT
UNTIL K$ = "Q"
MOUSE(5)
PRINT @(24, 0) SPACE$(79);
PRINT @(23, 0) "Goodbye.";
