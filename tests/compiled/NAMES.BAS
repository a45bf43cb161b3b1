10 REM KILL, NAME, RENAME, MKDIR, CHDIR, RMDIR; their errors reach ON ERROR GOSUB with file 0
20 ON ERROR GOSUB 900
30 OPEN "O", 1, "FIRST.TXT": OPEN "O", 2, "OTHER.TXT": CLOSE
40 N$ = "SECOND.TXT": NAME "FIRST.TXT" TO N$: PRINT "named"
50 RENAME N$ TO "THIRD.TXT": PRINT "renamed"
60 NAME "SECOND.TXT" TO "FOURTH.TXT"
70 NAME "THIRD.TXT" TO "OTHER.TXT"
80 KILL "OTHER.TXT": KILL "OTHER.TXT"
90 MKDIR "SUB": CHDIR "SUB": OPEN "O", 1, "IN.TXT": CLOSE 1: MKDIR "DEEP"
100 CHDIR "\": NAME "THIRD.TXT" TO "SUB\MOVED.TXT": PRINT "moved"
110 P$ = "SUB\": KILL "SUB\IN.TXT": RMDIR P$ + "DEEP": RMDIR "SUB"
120 KILL "SUB\MOVED.TXT": RMDIR "SUB": CHDIR "SUB": RMDIR "SUB": PRINT "dirs"
130 MKDIR "KEPT": MKDIR "KEPT"
140 KILL "D:\X.TXT": K$ = "A" + CHR$(1) + "B": KILL K$
150 NAME "KEPT" AS "STAYS": PRINT "folder renamed": OPEN "O", 1, "LAST.TXT": CLOSE: NAME "LAST.TXT" TO "FINAL.TXT"
160 PRINT "done"
170 END
900 PRINT ERROR; ERRMSG$(ERROR): ERROR = 0: RETURN
REM expect-row 0 named
REM expect-row 1 renamed
REM expect-row 2  3 File Not Found Error
REM expect-row 3  13 Denied Access Error
REM expect-row 4  3 File Not Found Error
REM expect-row 5 moved
REM expect-row 6  13 Denied Access Error
REM expect-row 7  11 Path Error
REM expect-row 8  11 Path Error
REM expect-row 9 dirs
REM expect-row 10  13 Denied Access Error
REM expect-row 11  11 Path Error
REM expect-row 12  11 Path Error
REM expect-row 13 folder renamed
REM expect-row 14 done
REM expect-file FINAL.TXT
