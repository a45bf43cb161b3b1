10 REM PRINT USING: formats as literals, variables and elements, values that use strings
20 PRINT USING "###.##"; 3.14159; USING "###.##"; 2.999; USING "###.##"; 1234; USING "###.##"; 999.999
30 F$ = "$####.##": PRINT USING F$; 12.5; : PRINT USING "**##.##"; 1.5
40 PRINT USING "-##.#"; -1.25; USING "-##.#"; 1.25; USING "##.#-"; -1.25
50 DIM G$(2): G$(1) = "+#,###.##": I! = 1: X# = 1234.567
60 PRINT USING G$(I!); X#; USING G$(I!); -X#; USING G$(I! * 2); 1
70 PRINT USING "[##]"; INSTR("abcabc", "ca"); USING "[+#]"; -("+" < G$(1)) + 3
80 N% = 7: PRINT USING "Total: ## units"; N% * 6, USING "#.#"; 1 / 3
90 PRINT USING "#"; 5;
100 PRINT USING "#"; 6
REM expect-row 0   3.14  3.00Error.Error.
REM expect-row 1   $12.50***1.50
REM expect-row 2  -1.3  1.3 1.3-
REM expect-row 3 +1,234.57-1,234.57Error.
REM expect-row 4 [ 3][+4]
REM expect-row 5 Total: 42 units  .3
REM expect-row 6 56
