10 REM BSAVE and BLOAD of an integer array's block: back in place by the file's offset, into another array,
20 REM (an INSTR in the address, compiled before the name), with the segment FFFFh (PEEK and POKE's); a file without its header, a short one, a missing one, drive D
30 ON ERROR GOSUB 900: DIM A%(4), B%(5)
40 FOR I% = 0 TO 4: A%(I%) = 1000 * I% - 7: NEXT
50 BSAVE "ARRAY.BIN", VARPTR(A%(0)), 10
60 FOR I% = 0 TO 4: A%(I%) = 0: NEXT: BLOAD "ARRAY.BIN"
70 FOR I% = 0 TO 4: PRINT A%(I%);: NEXT: PRINT
80 BLOAD "ARRAY.BIN", VARPTR(B%(INSTR("xab", "b") - 2)): FOR I% = 0 TO 5: PRINT B%(I%);: NEXT: PRINT
90 BSAVE "HALF.BIN", VARPTR(A%(3)), 4, -1: B%(0) = 5: BLOAD "HALF.BIN", VARPTR(B%(0)), -1: PRINT B%(0); B%(1)
100 BSAVE "EMPTY.BIN", VARPTR(A%(0)), 0: BLOAD "EMPTY.BIN", VARPTR(B%(0)): PRINT "empty"; B%(0)
110 OPEN "O", 1, "TEXT.BIN": PRINT #1, "not an image": CLOSE: BLOAD "TEXT.BIN"
120 OPEN "O", 1, "SHORT.BIN": CLOSE: BLOAD "SHORT.BIN"
130 BLOAD "NONE.BIN": BSAVE "D:\X.BIN", VARPTR(A%(0)), 2
140 PRINT "done"
150 END
900 PRINT ERRMSG$(ERROR): ERROR = 0: RETURN
REM expect-row 0 -7  993  1993  2993  3993
REM expect-row 1  0 -7  993  1993  2993  3993
REM expect-row 2  2993  3993
REM expect-row 3 empty 2993
REM expect-row 4 Disk Error
REM expect-row 5 End of File Error
REM expect-row 6 File Not Found Error
REM expect-row 7 Path Error
REM expect-row 8 done
REM expect-file ARRAY.BIN
REM expect-file HALF.BIN
REM expect-file EMPTY.BIN
