REM A text adventure skeleton: rooms in the INDEX$ list, exits in an array
CLEAR 400
DIM X%(4, 3)
REM each room: its description, then the rooms north, south, east, west (-1: none)
FOR R% = 0 TO 4
  READ D$: INDEX$(R%) = D$
  FOR K% = 0 TO 3: READ X%(R%, K%): NEXT
NEXT
DATA "in a damp cellar. Stairs lead north.", 1, -1, -1, -1
DATA "in a dusty hall. Doors lead east and west.", -1, 0, 2, 3
DATA "in a library full of old books.", -1, -1, -1, 1
DATA "in a kitchen that smells of bread. A door leads north.", 4, -1, 1, -1
DATA "in a garden in the sun. You are free!", -1, 3, -1, -1
R% = 0
WHILE R% <> 4
  PRINT "You are "; INDEX$(R%)
  LINE INPUT "> "; C$
  C$ = LEFT$(C$, 1): C$ = UCASE$(C$)
  K% = INSTR("NSEW", C$) - 1
  LONG IF K% < 0 OR LEN(C$) = 0
    PRINT "Go N, S, E or W."
  XELSE
    LONG IF X%(R%, K%) < 0
      PRINT "You cannot go that way."
    XELSE
      R% = X%(R%, K%)
    END IF
  END IF
WEND
PRINT "You are "; INDEX$(R%)
