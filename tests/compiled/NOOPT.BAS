10 REM Expressions not optimised as integer: / is floating and \ the integer quotient,
20 REM a constant above 32767 and every parenthesised group make an expression floating;
25 REM an assignment to a floating variable is compiled in floating mode, \ included
30 PRINT 7 / 2; 7 \ 2; -7 \ 2; 40000; 32767 + 1; (1) + 1
40 A% = 7 / 2: B% = 40000: C% = (7 \ 2) * 2: PRINT A%; B%; C%
50 X! = 10 \ 4: Y# = 1 / 8: PRINT X!; Y#; 1 / 3 > .33
REM compile-with --no-optimize
REM expect-row 0  3.5  3 -3  40000 -32768  2
REM expect-row 1  3 -25536  6
REM expect-row 2  2.5  .125 -1
