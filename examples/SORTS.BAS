REM A sort benchmark: bubble sort against Shell sort on the same 400 random numbers
DIM A%(400), B%(400)
N% = 400: RANDOMIZE 1
FOR I% = 1 TO N%: B%(I%) = RND(10000): NEXT
PRINT "Sorting"; N%; "numbers"
GOSUB "fill": T! = TIMER
FOR I% = N% - 1 TO 1 STEP -1
  FOR J% = 1 TO I%
    IF A%(J%) > A%(J% + 1) THEN SWAP A%(J%), A%(J% + 1)
  NEXT
NEXT
T! = TIMER - T!: GOSUB "check": PRINT "Bubble sort:"; : GOSUB "report"
GOSUB "fill": T! = TIMER
G% = N% / 2
WHILE G% > 0
  FOR I% = G% + 1 TO N%
    V% = A%(I%): J% = I%
    WHILE J% > G% AND A%(J% - G%) > V%: A%(J%) = A%(J% - G%): J% = J% - G%: WEND
    A%(J%) = V%
  NEXT
  G% = G% / 2
WEND
T! = TIMER - T!: GOSUB "check": PRINT "Shell sort: "; : GOSUB "report"
END
"fill" FOR I% = 1 TO N%: A%(I%) = B%(I%): NEXT: RETURN
"check" S$ = "sorted"
FOR I% = 1 TO N% - 1: IF A%(I%) > A%(I% + 1) THEN S$ = "NOT SORTED"
NEXT: RETURN
"report" PRINT " "; S$; ","; A%(1); "to"; A%(N%); "in"; : PRINT USING "###.##"; T!; : PRINT " s": RETURN
