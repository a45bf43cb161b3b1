10 REM Memory, ports and machine code: PEEK and POKE [WORD] with DEF SEG, VARPTR, VARSEG, MEM, OUT, INP, WAIT, CALL, USR, MACHLG
20 DIM B%(4), M%(8): A% = VARPTR(B%(0))
30 POKE A%, 65: POKE A% + 1, 66: POKE WORD A% + 2, -2: PRINT B%(0); B%(1); PEEK(A% + 2); PEEK(A% + 3); PEEK WORD(A% + 2)
40 POKE A% + 4, 7, VARSEG: POKE WORD A% + 6, 1234, MEM D: PRINT B%(2); B%(3); PEEK(A% + 4, MEM D); PEEK WORD(A% + 6, VARSEG)
50 PRINT PEEK(&H449, 0); PEEK WORD(&H44A, 0); VARSEG(B%(1)) = MEM D; VARPTR(B%(1)) - A%
60 S$ = "HELLO": X! = 2.5: PRINT PEEK(VARPTR(S$)); PEEK(VARPTR(S$) + 1); VARSEG = MEM D; VARSEG(X!) = MEM D; MEM BCD - MEM D > 0; MEM STR > MEM BCD
70 DEF SEG = &HB800: POKE 158, 90: POKE 159, 31: X% = PEEK(158): DEF SEG: PRINT X%; PEEK(158, &HB800); PEEK WORD(A%)
80 OUT &H3D4, &HF: OUT &H3D5, &H22: OUT &H3D4, &HF: X% = INP(&H3D5): WAIT &H3D5, &HFF, &H22: WAIT &H3D5, 1: PRINT X%
90 REM a far CALL of code in an array: MOV WORD PTR [Y%], 4321; RETF
100 P% = VARPTR(M%(0)): POKE P%, &HC7: POKE P% + 1, 6: POKE WORD P% + 2, VARPTR(Y%): POKE WORD P% + 4, 4321: POKE P% + 6, &HCB
110 CALL P%, VARSEG: PRINT Y%;
120 DEF USR3 = P%, VARSEG: Y% = 0: Z% = USR3(9): PRINT Y%; Z%;
130 DEF USR4 = &H139: PRINT USR4(42); USR2(-5);: CALL &H139: USR 4(1)
140 MACHLG &HB8, 300, &HA3, W%: PRINT W%; CARDTYPE AND &HF8
150 DIM H#(10000), T$(3): H#(9000) = 1.5: T$(2) = "AB": P% = VARPTR(H#(9000)): V% = VARSEG
160 PRINT V% = MEM D; PEEK(P% + 7, V%); PEEK(P% + 6, V%); VARSEG(H#(10)) = MEM D; PEEK(VARPTR(T$(2)) + 1, VARSEG)
REM expect-row 0  16961 -2  254  255 -2                                                         Z
REM expect-row 1  7  1234  7  1234
REM expect-row 2  3  80 -1  2
REM expect-row 3  5  72 -1 -1 -1 -1
REM expect-row 4  90  90  16961
REM expect-row 5  34
REM expect-row 6  4321  4321  9  42 -5  300  8
REM expect-row 7  0  63  248 -1  65
