10 REM Errors of WRITE #, READ # and the position functions through ON ERROR GOSUB
20 ON ERROR GOSUB 1000
30 OPEN "R", 1, "SHORT.DAT", 4: A$ = "abcd": WRITE #1, A$;4: B$ = "old": N% = 7
40 RECORD #1, 0, 2: READ #1, B$;4: PRINT B$
50 RECORD #1, 65535: READ #1, N%: PRINT N%; REC(1); LOC(1)
60 READ #9, N%: WRITE #-9, N%: L% = LOF(3): F% = FCB(0): PRINT L%; F%
70 OPEN "O", 2, "OUT.TXT": READ #2, N%: CLOSE: PRINT "done"
80 END
1000 PRINT "error "; ERRMSG$(ERROR): ERROR = 0: RETURN
REM expect-row 0 error End of File Error in File #001
REM expect-row 1 old
REM expect-row 2 error End of File Error in File #001
REM expect-row 3  7 -1  0
REM expect-row 4 error Bad File Number Error in File #009
REM expect-row 5 error Bad File Number Error in File #-09
REM expect-row 6 error File Not Open Error in File #003
REM expect-row 7 error Bad File Number Error
REM expect-row 8  0  0
REM expect-row 9 error Write Only Error in File #002
REM expect-row 10 done
REM expect-file SHORT.DAT
