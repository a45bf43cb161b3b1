10 REM READ into every kind of variable, READ alone, READ PSTR$, RESTORE and RESTORE n
20 DIM A%(3), B!(3), C#(3), D$(3)
25 DIM 3 E$
30 READ I%, L&, S!, D#, T$
40 PRINT I%; L&; S!; D#; T$; "|"
50 READ A%(1), B!(2), C#(3), D$(2)
60 PRINT A%(1); B!(2); C#(3); D$(2); "|"
70 READ : READ X%, Y%: PRINT X%; Y%; "|"
80 READ S$, K%, M%, E$, Z!, W$: PRINT S$; K%; M%; E$; Z!; W$; "|"
90 READ Q%, Q$, Q#: PRINT Q%; Q$; Q#; "|"
100 READ Q%, Q$: PRINT Q%; Q$; "|"
110 RESTORE: READ I%: RESTORE 3: READ J!: RESTORE 65535: READ N%: PRINT I%; J!; N%; "|"
120 RESTORE 4: READ PSTR$(P%), PSTR$(A%(2)): RESTORE 5: READ PSTR$(R%), PSTR$(U%)
130 PRINT A%(2) - P%; U% - R%; "|"
200 DATA 5, -7, 2.5, .125, "hi, there"
210 DATA 12, 1.5, 3.25, xyz
220 DATA skipped, 42, A
230 DATA 66, 2.7, -2.7, ABCDEFG, 0, 0.0
REM expect-row 0  5 -7  2.5  .125 hi, there|
REM expect-row 1  12  1.5  3.25 xyz|
REM expect-row 2  42  65 |
REM expect-row 3 B 2 -2 ABC 0 |
REM expect-row 4  0  0 |
REM expect-row 5  0 |
REM expect-row 6  5  .125  0 |
REM expect-row 7  11  3 |
