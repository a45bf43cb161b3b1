10 REM Lines with a host peer on COM1 through a buffered port at 9600 baud, 8N1
20 ON COM ERROR GOSUB 900
30 DEF SEG = 0: V% = PEEK WORD(&H30): M% = INP(&H21) AND 16: DEF SEG
40 OPEN "C", -1, 9600, 0, 0, 1, , , 256
45 WHILE (USR5(-1) AND &H80) = 0: WEND: REM the peer's carrier
50 PRINT #-1, "READY"
60 LINE INPUT #-1, A$
70 PRINT #-1, "GOT:"; A$; LOF(-1)
80 INPUT #-1, X%, Y%
90 PRINT #-1, "SUM:"; X% + Y%
100 PRINT #-1, "FLOOD"
110 WHILE COMBUFF(-1) < 270: WEND
120 T! = TIMER: WHILE TIMER - T! < 1: WEND
130 LINE INPUT #-1, A$
140 PRINT #-1, "KEPT:"; LEN(A$); LEFT$(A$, 3); COMBUFF(-1)
150 PRINT #-1, "EOF:"; EOF(-1)
160 LINE INPUT #-1, A$
170 PRINT #-1, "EOF:"; EOF(-1)
180 OPEN "C", -1, , , , , , , 0
190 DEF SEG = 0: P% = PEEK WORD(&H30): N% = INP(&H21) AND 16: DEF SEG
200 PRINT #-1, "RESTORED:"; (P% = V%) AND (N% = M%)
210 T! = TIMER: WHILE TIMER - T! < 1: WEND: REM the last line leaves the UART
220 CLOSE -1
230 END
900 PRINT #-1, "LOST": RETURN
