; The program T13SHELL runs through the command interpreter: it ends with exit code 3.
%define CHILD_PROGRAM
        cpu     8086
        org     100h
        mov     ax, 4C03h
        int     21h
