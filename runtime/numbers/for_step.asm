; NEXT of a FOR loop with a single or double control variable: the variable at DI in
; the FloatArea is loaded, the step added and the sum stored; then A = the limit and
; B = the variable as stored, and the flags are those of comparing the limit with it
; for a step of 0 or more, or it with the limit for a negative step (CF: the first is
; smaller, ZF: equal).

; STEP 1, A = the limit, a single variable.  Changes AX, BX, CX, DX, SI, DI, ES, B.
FloatForStep1Single:
    mov si, SingleVariable
    jmp short FloatForStep1
; STEP 1, A = the limit, a double variable.  Changes AX, BX, CX, DX, SI, DI, ES, B.
FloatForStep1Double:
    mov si, DoubleVariable
    jmp short FloatForStep1
; A = the step, B = the limit, a single variable.  Changes AX, BX, CX, DX, SI, DI, ES,
; B.
FloatForStepSingle:
    mov si, SingleVariable
    jmp short FloatForStep
; A = the step, B = the limit, a double variable.  Changes AX, BX, CX, DX, SI, DI, ES,
; B.
FloatForStepDouble:
    mov si, DoubleVariable
    jmp short FloatForStep

SingleVariable: dw LoadSingle, StoreSingle
DoubleVariable: dw LoadDouble, StoreDouble

; A = the limit, DI = the variable, SI = its load and store routines: the step is 1.
; Changes AX, BX, CX, DX, SI, DI, ES, B.
FLOAT_PRIMITIVE FloatForStep1
; With an 8087 the same steps run, each a primitive that start-up redirected: the patch
; is a jump to the next instruction.  Changes AX, BX, CX, DX, SI, DI, ES, B.
FloatForStep18087:
    push si
    push di
    call CopyFloatAB
    call LoadOne
    pop di
    pop si
    mov al, 0                       ; a positive step
    jmp short ForStepWithSign

; 8087 version of FloatForStep: the step's sign is the top bit of its double.  Changes
; AX, BX, CX, DX, SI, DI, ES, B.
FloatForStep8087:
    mov al, [FA + SLOT_MANTISSA + 7]
    jmp short ForStepWithSign
; A = the step, B = the limit, DI = the variable, SI = its load and store routines.
; Changes AX, BX, CX, DX, SI, DI, ES, B.
FLOAT_PRIMITIVE FloatForStep
    mov al, [FA + SLOT_SIGN]
; As FloatForStep with AL's bit 7 = the step's sign.  Changes AX, BX, CX, DX, SI, DI,
; ES, B.
ForStepWithSign:
    push bp
    push ax
    push si
    push di
    mov bp, sp                      ; [bp] variable, [bp + 2] routines, [bp + 4] sign
    call PushFloatB                 ; the limit
    call PushFloat                  ; the step
    call .load
    call FloatAdd
    mov di, [bp]
    mov si, [bp + 2]
    call [cs:si + 2]                ; stored
    call .load                      ; as stored
    call CopyFloatAB
    call PopFloatA                  ; the limit
    mov al, [bp + 4]
    add sp, 6
    pop bp
    test al, al
    js .down
    jmp FloatCompare                ; the limit with the new value
.down:
    jmp FloatCompareBA              ; the new value with the limit
.load:
    mov ax, [bp]
    mov si, [bp + 2]
    jmp [cs:si]
