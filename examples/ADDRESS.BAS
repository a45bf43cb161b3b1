REM An address book in a random file: 40-byte records of a name and a telephone number
OPEN "R", 1, "ADDRESS.DAT", 40
N% = LOF(1)
PRINT "The book holds"; N%; "entries."
DO
  LINE INPUT "Name (Enter alone to stop)? "; A$
  LONG IF LEN(A$)
    LINE INPUT "Telephone? "; T$
    RECORD #1, N%: WRITE #1, A$;24, T$;16: N% = N% + 1
  END IF
UNTIL LEN(A$) = 0
PRINT
PRINT "No. Name                    Telephone"
FOR R% = 0 TO N% - 1
  RECORD #1, R%: READ #1, A$;24, T$;16
  PRINT USING "###"; R% + 1;: PRINT " "; A$; T$
NEXT
CLOSE 1
