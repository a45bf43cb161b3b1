REM Guess the number: the computer thinks of a number from 1 to 100
CLS
PRINT "GUESS THE NUMBER"
INPUT "Lucky number (any whole number)? "; S%
RANDOMIZE S%
N% = RND(100): T% = 0
DO
  INPUT "Your guess? "; G%
  T% = T% + 1
  IF G% < N% THEN PRINT "Higher."
  IF G% > N% THEN PRINT "Lower."
UNTIL G% = N%
PRINT "Right! It was"; N%; "- you took"; T%; "guesses."
