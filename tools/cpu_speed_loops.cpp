#include "tools/cpu_speed_loops.h"

namespace tools {

// Hand-assembled (org 100h); the source is beside each line.
const std::vector<SpeedLoop> kSpeedLoops = {
    {"register arithmetic",
     {
         0x01, 0xD8,              // top: add ax, bx
         0x11, 0xCA,              //      adc dx, cx
         0x29, 0xC6,              //      sub si, ax
         0x31, 0xF7,              //      xor di, si
         0x43,                    //      inc bx
         0x49,                    //      dec cx
         0xD1, 0xE0,              //      shl ax, 1
         0x81, 0xE2, 0xFF, 0x7F,  //      and dx, 7FFFh
         0x39, 0xFB,              //      cmp bx, di
         0x75, 0xEC,              //      jne top
         0xEB, 0xEA,              //      jmp top
     }},
    {"memory operands",
     {
         0x8B, 0x00,              // top: mov ax, [bx+si]
         0x01, 0x41, 0x02,        //      add [bx+di+2], ax
         0x8A, 0x54, 0x10,        //      mov dl, [si+10h]
         0x88, 0x55, 0x20,        //      mov [di+20h], dl
         0x83, 0xC6, 0x02,        //      add si, 2
         0x81, 0xE6, 0xFE, 0x0F,  //      and si, 0FFEh
         0x47,                    //      inc di
         0x81, 0xE7, 0xFF, 0x0F,  //      and di, 0FFFh
         0x50,                    //      push ax
         0x59,                    //      pop cx
         0xEB, 0xE5,              //      jmp top
     }},
    {"string instructions",
     {
         0xBE, 0x00, 0x40,  // top: mov si, 4000h
         0xBF, 0x00, 0x80,  //      mov di, 8000h
         0xB9, 0x00, 0x02,  //      mov cx, 512
         0xF3, 0xA4,        //      rep movsb
         0xBF, 0x00, 0x80,  //      mov di, 8000h
         0xB9, 0x00, 0x01,  //      mov cx, 256
         0xB8, 0x55, 0x55,  //      mov ax, 5555h
         0xF3, 0xAB,        //      rep stosw
         0xBE, 0x00, 0x40,  //      mov si, 4000h
         0xBF, 0x00, 0x40,  //      mov di, 4000h
         0xB9, 0x80, 0x00,  //      mov cx, 128
         0xF3, 0xA7,        //      repe cmpsw
         0xEB, 0xDD,        //      jmp top
     }},
    {"calls and jumps",
     {
         0xE8, 0x0C, 0x00,              // top:   call sub1
         0xB9, 0x04, 0x00,              //        mov cx, 4
         0xE2, 0xFE,                    // inner: loop inner
         0x2E, 0xFF, 0x1E, 0x18, 0x01,  //        call far [cs:farptr]
         0xEB, 0xF1,                    //        jmp top
         0x55,                          // sub1:  push bp
         0x89, 0xE5,                    //        mov bp, sp
         0x8B, 0x46, 0x02,              //        mov ax, [bp+2]
         0x5D,                          //        pop bp
         0xC3,                          //        ret
         0xCB,                          // sub2:  retf
         0x17, 0x01, 0x00, 0x10,        // farptr: dw sub2, 1000h
     }},
    {"byte checksum",
     {
         0xBE, 0x00, 0x40,  // top:  mov si, 4000h
         0xB9, 0xE8, 0x03,  //       mov cx, 1000
         0x31, 0xDB,        //       xor bx, bx
         0xAC,              // next: lodsb
         0x00, 0xC3,        //       add bl, al
         0x80, 0xD7, 0x00,  //       adc bh, 0
         0xE2, 0xF8,        //       loop next
         0xEB, 0xEE,        //       jmp top
     }},
};

LoopMachine::LoopMachine(const SpeedLoop& loop) {
  memory.load(pc::linear_address(kCodeSegment, kOrigin), loop.code.data(), loop.code.size());
  pc::Registers& regs = cpu.regs();
  regs.seg[pc::CS] = regs.seg[pc::SS] = kCodeSegment;
  regs.seg[pc::DS] = regs.seg[pc::ES] = kDataSegment;
  regs.ip = kOrigin;
  regs.w[pc::SP] = 0xFFFE;
}

}  // namespace tools
