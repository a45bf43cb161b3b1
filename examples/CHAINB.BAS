REM Chaining: compiled with /C into CHAINB.CHN, run by CHAINA with its COMMON variables
COMMON N$, C%
PRINT "Hello from the chain file, "; N$; "."
PRINT "Your name has"; C%; "letters; backwards it is ";
FOR I% = C% TO 1 STEP -1: PRINT MID$(N$, I%, 1);: NEXT
PRINT
