REM Chaining: this program asks for a name and hands over to CHAINB.CHN with it
COMMON N$, C%
INPUT "What is your name? "; N$
C% = LEN(N$)
PRINT "Handing over to CHAINB.CHN..."
OPEN "I", 1, "CHAINB.CHN": RUN 1
