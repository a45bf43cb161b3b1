10 REM Floating user functions: single and double results and parameters, integer
20 REM arguments for floating parameters and the reverse, LONG FN with a floating value,
30 REM calls inside the arguments of calls, SWAP and VARPTR of floating variables and
35 REM elements (SWAP in a huge array too), a floating function as an integer and a condition
40 DEF FN HYP#(A#, B#) = SQR(A# * A# + B# * B#)
50 DEF FN AVG!(A!, B!, C!) = (A! + B! + C!) / 3
60 DEF FN HALF#(X%) = X% / 2
70 LONG FN POLY#(X#)
80 P# = 2 * X# * X# - 3 * X#
90 END FN = P# + 1
100 DEF FN CUT%(X#, N%) = X# * N%
110 DEF FN THIRD# = 1 / 3
120 PRINT FN HYP#(3, 4); FN AVG!(1, 2, 6); FN HALF#(3); FN POLY#(1.5); FN CUT%(2.25, 4)
130 PRINT FN HYP#(FN AVG!(3, 3, 3), FN HALF#(8)); FN HALF#(FN CUT%(1.5, 2)) * 4; FN AVG!(1, 2, 3 / 2); FN THIRD#
140 FN POLY#(2): PRINT P#; A!; B!; C!; X#
150 S! = 1.25: T! = -8: SWAP S!, T!: D# = FN THIRD#: E# = 2.5: SWAP D#, E#: PRINT S!; T!; D#; E#
160 DIM R!(3), Q#(2): R!(1) = 1.5: R!(3) = 3.5: Q#(0) = .25: Q#(2) = 1000
170 I% = 3: SWAP R!(1), R!(I%): SWAP Q#(0), Q#(I% - 1): PRINT R!(1); R!(3); Q#(0); Q#(2)
180 PRINT VARPTR(T!) - VARPTR(S!); VARPTR(Q#(2)) - VARPTR(Q#(0)); VARPTR(R!(3)) - VARPTR(R!(1))
190 DIM H#(9000): H#(1) = 1.5: H#(9000) = -2: I% = 9000: SWAP H#(1), H#(I%): PRINT H#(1); H#(9000)
200 A% = FN HALF#(8): IF FN HALF#(1) THEN PRINT A%; "half" ELSE PRINT "zero"
REM expect-row 0  5  3  1.5  1  9
REM expect-row 1  5  6  1.5  .3333333333333333
REM expect-row 2  2  1  2  1.5  2
REM expect-row 3 -8  1.25  2.5  .3333333333333333
REM expect-row 4  3.5  1.5  1000  .25
REM expect-row 5  4  16  8
REM expect-row 6 -2  1.5
REM expect-row 7  4 half
