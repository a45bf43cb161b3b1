REM A bouncing ball in text mode: a click at every wall, 300 steps
CLS
W% = 40: H% = 12
FOR X% = 0 TO W%: PRINT @(0, X%) "-";: PRINT @(H%, X%) "-";: NEXT
FOR Y% = 1 TO H% - 1: PRINT @(Y%, 0) "|";: PRINT @(Y%, W%) "|";: NEXT
X% = 5: Y% = 3: DX% = 1: DY% = 1: B% = 0
FOR S% = 1 TO 300
  PRINT @(Y%, X%) " ";
  IF X% + DX% <= 0 OR X% + DX% >= W% THEN DX% = -DX%: B% = B% + 1: SOUND 880, 20
  IF Y% + DY% <= 0 OR Y% + DY% >= H% THEN DY% = -DY%: B% = B% + 1: SOUND 440, 20
  X% = X% + DX%: Y% = Y% + DY%
  PRINT @(Y%, X%) "O";
  DELAY 10
NEXT
PRINT @(H% + 2, 0) "The ball hit the walls"; B%; "times and rests at column"; X%; "row"; Y%
