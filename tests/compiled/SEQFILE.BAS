10 REM A sequential file written with PRINT #, read back with LINE INPUT # and INPUT #
15 DIM N%(2), S$(2), X!(2), G#(2)
20 OPEN "O", 1, "SEQ.TXT"
30 PRINT #1, "first line, with a comma"
40 PRINT #1, 12; ","; -3.5; ","; "  word"; ","; CHR$(34); "a, quoted"; CHR$(34); " tail,last"
50 PRINT #1, 1E+20; ","; &HFF; ","; 0.125#; ","; -32768; ","; 2.75
60 CLOSE #1
70 OPEN I, #1, "SEQ.TXT"
80 LINE INPUT #1, L$: PRINT L$; "|"
90 INPUT #1, A%, B!, C$, D$, E$: PRINT A%; B!; C$; "|"; D$; "|"; E$; "|"
100 INPUT #1, F#, G%, H#, L&, G#(1): PRINT F#; G%; H#; L&; G#(1)
110 PRINT EOF(1): CLOSE
130 OPEN "I", 2, "SEQ.TXT": LINE INPUT #2, S$(1): INPUT #2, N%(2), X!(1), S$(2): CLOSE 2
140 PRINT S$(1); "|"; N%(2); X!(1); S$(2); "|"
REM expect-row 0 first line, with a comma|
REM expect-row 1  12 -3.5 word|a, quoted|last|
REM expect-row 2  1E20  255  .125 -32768  2.75
REM expect-row 3 -1
REM expect-row 4 first line, with a comma| 12 -3.5 word|
REM expect-file SEQ.TXT
REM expect-line SEQ.TXT 1 first line, with a comma
