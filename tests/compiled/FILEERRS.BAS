10 REM ON ERROR GOSUB sees ERROR and ERRMSG$; ERROR = n sets the status, ERROR = 0 clears it; ERRMSG$'s file numbers
15 REM a handler that returns without ERROR = 0 leaves the error pending: PRINT # and BSAVE then do nothing and report it again
20 ON ERROR GOSUB 900: DIM A%(3)
30 OPEN "I", 1, "MISSING.TXT": PRINT "after"; ERROR
40 PRINT ERRMSG$(0); "|"; ERRMSG$(3); "|": PRINT ERRMSG$(300)
50 OPEN "O", 3, "OUT.TXT": PRINT #3, "first"
60 ON ERROR GOSUB 800: OPEN "I", 2, "MISSING.TXT"
70 PRINT "pending"; ERROR: PRINT #3, "skipped": BSAVE "SKIPPED.BIN", VARPTR(A%(0)), 8
80 PRINT "still"; ERROR: ERROR = 0: ON ERROR GOSUB 900
90 PRINT #3, "last": CLOSE: BLOAD "SKIPPED.BIN"
100 ERROR = 9: PRINT ERROR; ERRMSG$(ERROR): ERROR = &H20C: PRINT ERRMSG$(ERROR): ERROR = 0
105 PRINT ERRMSG$(-253): PRINT ERRMSG$(&HC812): PRINT ERRMSG$(&HC710)
110 IF ERROR = 0 THEN PRINT "clear"
120 PRINT "done"
130 END
800 PRINT "kept"; ERROR: RETURN
900 PRINT "caught"; ERROR; ERRMSG$(ERROR): ERROR = 0: RETURN
REM expect-row 0 caught 259 File Not Found Error in File #001
REM expect-row 1 after 0
REM expect-row 2 No Error|File Not Found Error|
REM expect-row 3 Error Error in File #001
REM expect-row 4 kept 515
REM expect-row 5 pending 515
REM expect-row 6 kept 515
REM expect-row 7 kept 515
REM expect-row 8 still 515
REM expect-row 9 caught 3 File Not Found Error
REM expect-row 10  9 Error Error
REM expect-row 11 Memory Allocation Error in File #002
REM expect-row 12 File Not Found Error in File #-01
REM expect-row 13 Locking not Supported Error in File #-56
REM expect-row 14 Lock Error in File #199
REM expect-row 15 clear
REM expect-row 16 done
REM expect-file OUT.TXT
REM expect-line OUT.TXT 1 first
REM expect-line OUT.TXT 2 last
