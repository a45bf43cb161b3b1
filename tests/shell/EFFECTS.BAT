@ECHO OFF
REM What a batch file does to the files on drive C, for both machines' shells.
MD OUT
COPY A.TXT OUT\B.TXT > NUL
COPY *.TXT OUT > NUL
REN OUT\A.TXT C.TXT
COPY A.TXT+A.TXT OUT\TWICE.TXT > NUL
COPY OUT\TWICE.TXT+A.TXT > NUL
ECHO first %1 second %2>OUT\LOG.TXT
THREE
IF ERRORLEVEL 4 ECHO four or more>>OUT\LOG.TXT
IF ERRORLEVEL 3 ECHO three or more>>OUT\LOG.TXT
IF NOT ERRORLEVEL 3 ECHO below three>>OUT\LOG.TXT
IF "%1"=="alpha" ECHO first is alpha>>OUT\LOG.TXT
IF EXIST OUT\C.TXT ECHO renamed>>OUT\LOG.TXT
IF NOT EXIST OUT\A.TXT ECHO old name gone>>OUT\LOG.TXT
SET WHO=torvik
ECHO set %WHO% 100%%>>OUT\LOG.TXT
GOTO skip
ECHO not reached>>OUT\LOG.TXT
:skip
SHIFT
ECHO shifted %1>>OUT\LOG.TXT
MD OUT\GONE
RD OUT\GONE
DEL OUT\B.TXT
UPPER < OUT\LOG.TXT > OUT\SHOUT.TXT
