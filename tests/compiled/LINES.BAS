10 REM A file of many 128-byte blocks: lines counted with EOF, numbers summed with INPUT #
20 OPEN "O", 1, "NUMBERS.TXT"
30 FOR I% = 1 TO 300: PRINT #1, I%; ","; I% * 0.5; ",item"; I%: NEXT: CLOSE 1
40 OPEN "I", 1, "NUMBERS.TXT": N% = 0: S& = 0: M! = 0: T# = 0
50 WHILE NOT EOF(1): INPUT #1, A%, B!, C$: N% = N% + 1: S& = S& + A% MOD 7: M! = M! + A%: T# = T# + B!: WEND
60 PRINT N%; S&; M!; T#; C$: CLOSE
70 OPEN "I", 2, "NUMBERS.TXT": N% = 0
80 WHILE NOT EOF(2): LINE INPUT #2, L$: N% = N% + LEN(L$): WEND: PRINT N%: CLOSE 2
REM expect-row 0  300  903  45150  22575 item 300
REM expect-row 1  6165
REM expect-file NUMBERS.TXT
REM expect-line NUMBERS.TXT 300  300 , 150 ,item 300
