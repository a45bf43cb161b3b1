// DOS through interrupt 21h: 8086 code calls the services in a whole emulated PC.
#include "platform/dos/dos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/bios/bios_data_area.h"
#include "platform/devices/video/video.h"
#include "platform/dos/psp.h"
#include "platform/dos/testing/exe_file.h"
#include "platform/dos/testing/temp_folder.h"

namespace pc {
namespace {

// A child program: creates CHILD.OUT, writes its command tail into it, exits with 7.
//   mov ah,3Ch / xor cx,cx / mov dx,name / int 21h / mov bx,ax / mov ah,40h
//   mov cl,[80h] / xor ch,ch / mov dx,81h / int 21h / mov ah,3Eh / int 21h
//   mov ax,4C07h / int 21h / name db 'CHILD.OUT',0
constexpr uint8_t kChild[] = {0xB4, 0x3C, 0x31, 0xC9, 0xBA, 0x21, 0x01, 0xCD, 0x21, 0x89, 0xC3, 0xB4, 0x40, 0x8A, 0x0E,
                              0x80, 0x00, 0x30, 0xED, 0xBA, 0x81, 0x00, 0xCD, 0x21, 0xB4, 0x3E, 0xCD, 0x21, 0xB8, 0x07,
                              0x4C, 0xCD, 0x21, 'C',  'H',  'I',  'L',  'D',  '.',  'O',  'U',  'T',  0x00};

class DosTest : public ::testing::Test {
 protected:
  // Where the test keeps its "int 21h; retf" and its data, inside the program's segment.
  static constexpr uint16_t kStub = 0x0400;
  static constexpr uint16_t kData = 0x0500;

  // `config` gives the PC's options; its drive C and time are the test's own.
  void start(const std::vector<uint8_t>& program, const std::vector<std::string>& args = {},
             MachineConfig config = {}) {
    tmp.write("PROG.COM", std::string(program.begin(), program.end()));
    config.drive_c = tmp.path();
    config.virtual_time = true;
    machine = std::make_unique<Machine>(config);
    ASSERT_EQ(machine->dos().load_program(tmp / "PROG.COM", args), "");
    psp = machine->cpu().regs().seg[CS];
    const uint8_t stub[] = {0xCD, 0x21, 0xCB};
    machine->memory().load(linear_address(psp, kStub), stub, sizeof stub);
  }
  void SetUp() override { start({0xCD, 0x20}); }

  // Calls interrupt 21h with these registers (segments default to the program's).
  Registers call(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    Registers& r = machine->cpu().regs();
    r.w[AX] = ax;
    r.w[BX] = bx;
    r.w[CX] = cx;
    r.w[DX] = dx;
    r.seg[DS] = r.seg[ES] = psp;
    r.seg[SS] = psp;
    r.w[SP] = 0xFF00;
    machine->cpu().set_flag(flag::CF, false);
    last = machine->call_far({psp, kStub});
    return r;
  }
  bool carry() const { return machine->cpu().flag(flag::CF); }
  void put(uint16_t offset, std::string_view bytes) {
    machine->memory().load(linear_address(psp, offset), reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  std::string get(uint16_t segment, uint16_t offset, size_t n) {
    std::string out(n, '\0');
    machine->memory().store(linear_address(segment, offset), reinterpret_cast<uint8_t*>(out.data()), n);
    return out;
  }
  std::string screen_row(int row) {
    const TextScreen s = machine->video().text_screen();
    std::string text(s.characters.begin() + row * s.columns, s.characters.begin() + (row + 1) * s.columns);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  void type(std::string_view keys) {
    bda::KeyBuffer buffer(machine->memory());
    for (char c : keys) buffer.push(uint8_t(c));
  }

  dos::TempFolder tmp;
  std::unique_ptr<Machine> machine;
  uint16_t psp = 0;
  Machine::RunResult last;
};

TEST_F(DosTest, ProgramStartsAsDosStartsACom) {
  start({0xCD, 0x20}, {"hello.txt", "b:*.bas"});
  const Registers& r = machine->cpu().regs();
  EXPECT_EQ(r.ip, 0x100);
  EXPECT_EQ(r.w[SP], 0xFFFE);
  EXPECT_EQ(r.seg[SS], psp);
  EXPECT_EQ(r.seg[DS], psp);
  EXPECT_EQ(r.w[AX], 0xFF00);  // the second argument's drive B: does not exist
  EXPECT_EQ(machine->memory().read16(linear_address(psp, 0xFFFE)), 0);
  EXPECT_EQ(get(psp, 0, 2), "\xCD\x20");
  EXPECT_EQ(machine->memory().read16(linear_address(psp, dos::psp::kMemoryTop)), 0xA000);
  EXPECT_EQ(get(psp, dos::psp::kTail, 20), std::string("\x12 hello.txt b:*.bas\r", 20));
  EXPECT_EQ(get(psp, dos::psp::kFcb1, 12), std::string("\0HELLO   TXT", 12));
  EXPECT_EQ(get(psp, dos::psp::kFcb2, 12), std::string("\2????????BAS", 12));
  EXPECT_EQ(get(psp, dos::psp::kHandles, 6), std::string("\1\1\1\0\2\xFF", 6));
  const uint16_t env = machine->memory().read16(linear_address(psp, dos::psp::kEnvironment));
  EXPECT_EQ(get(env, 0, 47), std::string("COMSPEC=Z:\\COMMAND.COM\0PATH=C:\\\0\0\1\0C:\\PROG.COM\0", 47));
}

TEST_F(DosTest, FilesAreCreatedWrittenSoughtReadAndCut) {
  put(kData, std::string("Test.Txt\0hello, world", 21));
  Registers r = call(0x3C00, 0, 0, kData);
  ASSERT_FALSE(carry());
  const uint16_t handle = r.w[AX];
  EXPECT_EQ(handle, 5);  // the first after the five standard handles
  r = call(0x4000, handle, 12, kData + 9);
  EXPECT_EQ(r.w[AX], 12);
  r = call(0x4201, handle, 0xFFFF, uint16_t(-5));  // back 5 from the position
  EXPECT_EQ(r.w[DX] << 16 | r.w[AX], 7);
  r = call(0x3F00, handle, 100, 0x600);
  EXPECT_EQ(r.w[AX], 5);
  EXPECT_EQ(get(psp, 0x600, 5), "world");
  call(0x4200, handle, 0, 5);
  call(0x4000, handle, 0, kData);  // a write of no bytes cuts the file here
  r = call(0x4202, handle, 0, 0);
  EXPECT_EQ(r.w[AX], 5);
  call(0x3E00, handle);
  EXPECT_FALSE(carry());
  EXPECT_EQ(tmp.read("TEST.TXT"), "hello");  // created in upper case, as DOS stores names
  call(0x3E00, handle);
  EXPECT_TRUE(carry());
  EXPECT_EQ(machine->cpu().regs().w[AX], 6);
}

TEST_F(DosTest, ExtendedOpenCreatesOpensOrReplaces) {
  auto open = [&](uint16_t action) {
    put(kData, std::string("EXT.TXT\0", 8));
    Registers& r = machine->cpu().regs();
    r.w[SI] = kData;
    r.seg[DS] = psp;
    r.w[AX] = 0x6C00;
    r.w[BX] = 0x0002;
    r.w[CX] = 0;
    r.w[DX] = action;
    machine->call_far({psp, kStub});
    return std::pair{carry(), carry() ? r.w[AX] : r.w[CX]};
  };
  EXPECT_EQ(open(0x01), (std::pair<bool, uint16_t>{true, 2}));   // missing, and not to be created
  EXPECT_EQ(open(0x10), (std::pair<bool, uint16_t>{false, 2}));  // created
  EXPECT_EQ(open(0x01), (std::pair<bool, uint16_t>{false, 1}));  // opened
  EXPECT_EQ(open(0x02), (std::pair<bool, uint16_t>{false, 3}));  // replaced
  EXPECT_EQ(open(0x10), (std::pair<bool, uint16_t>{true, 0x50}));
}

struct ErrorCase {
  uint16_t ax;
  const char* path;
  uint16_t error;
};

TEST_F(DosTest, FailuresSetCarryWithDosErrorCodes) {
  tmp.write("READONLY.TXT", "x");
  ::chmod((tmp / "READONLY.TXT").c_str(), 0444);
  tmp.make_folder("SUB");
  const ErrorCase cases[] = {
      {0x3D00, "MISSING.TXT", 2},        {0x3D00, "NOWHERE\\X.TXT", 3},    {0x3D00, "..\\..\\etc\\passwd", 3},
      {0x3D00, "C:/../../etc/passwd", 3}, {0x3D03, "READONLY.TXT", 0x0C},  {0x3D01, "READONLY.TXT", 5},
      {0x3D00, "SUB", 5},                 {0x4100, "READONLY.TXT", 5},     {0x3A00, "MISSING", 3},
      {0x3B00, "MISSING", 3},             {0x4E00, "*.XYZ", 0x12},         {0x5B00, "READONLY.TXT", 0x50},
      {0x3900, "SUB", 5},                 {0x3D00, "A:\\X.TXT", 3},
  };
  for (const auto& c : cases) {
    put(kData, std::string(c.path) + '\0');
    const Registers r = call(c.ax, 0, 0, kData);
    EXPECT_TRUE(carry()) << c.path;
    EXPECT_EQ(r.w[AX], c.error) << std::hex << c.ax << " " << c.path;
  }
  put(kData, std::string("MISSING.TXT\0", 12));
  call(0x3D00, 0, 0, kData);
  const Registers r = call(0x5900);
  EXPECT_EQ(r.w[AX], 2);
  EXPECT_EQ(r[BH], 8);  // not found
  EXPECT_EQ(r[CH], 2);  // block device
}

TEST_F(DosTest, MemoryBlocksComeFromTheChain) {
  // A .COM program holds all memory: nothing is left until it gives some back.
  Registers r = call(0x4800, 0x100);
  EXPECT_TRUE(carry());
  EXPECT_EQ(r.w[AX], 8);
  r = call(0x4A00, 0x1000);  // ES = the PSP
  EXPECT_FALSE(carry());
  r = call(0x4800, 0xFFFF);
  EXPECT_TRUE(carry());
  const uint16_t largest = r.w[BX];
  EXPECT_EQ(largest, 0xA000 - psp - 0x1000 - 1);
  r = call(0x4800, 0x200);
  ASSERT_FALSE(carry());
  const uint16_t block = r.w[AX];
  EXPECT_EQ(block, psp + 0x1000 + 1);
  EXPECT_EQ(machine->memory().read16(linear_address(uint16_t(block - 1), 1)), psp);  // owner
  machine->cpu().regs().seg[ES] = block;
  Registers& regs = machine->cpu().regs();
  regs.w[AX] = 0x4900;
  machine->call_far({psp, kStub});
  EXPECT_FALSE(carry());
  r = call(0x4800, 0xFFFF);
  EXPECT_EQ(r.w[BX], largest);
}

TEST_F(DosTest, HandleTableHoldsTwentyUnlessEnlarged) {
  call(0x4A00, 0x1000);  // memory for the larger table
  auto open_until_full = [&] {
    int opened = 0;
    for (int i = 0; i < 40; ++i) {
      put(kData, "NUL\0");
      call(0x3D00, 0, 0, kData);
      if (carry()) {
        EXPECT_EQ(machine->cpu().regs().w[AX], 4);
        break;
      }
      ++opened;
    }
    return opened;
  };
  EXPECT_EQ(open_until_full(), 15);  // 20 less the five standard handles
  call(0x6700, 30);
  EXPECT_FALSE(carry());
  EXPECT_EQ(open_until_full(), 10);
  const Registers r = call(0x6700, 20);  // handles 20-29 are open: refused
  EXPECT_TRUE(carry());
  EXPECT_EQ(r.w[AX], 4);
}

TEST_F(DosTest, FindFirstAndNextFillTheDta) {
  tmp.write("B.TXT", "22");
  tmp.write("A.TXT", "1");
  tmp.write("C.DAT", "333");
  call(0x1A00, 0, 0, 0x700);
  put(kData, std::string("*.TXT\0", 6));
  std::vector<std::string> found;
  Registers r = call(0x4E00, 0, 0, kData);
  while (!carry()) {
    found.push_back(get(psp, 0x700 + 0x1E, 13).c_str());
    r = call(0x4F00);
  }
  EXPECT_EQ(r.w[AX], 0x12);
  EXPECT_EQ(found, (std::vector<std::string>{"A.TXT", "B.TXT"}));
}

TEST_F(DosTest, ConsoleOutputReachesTheScreen) {
  put(kData, "Hello$");
  call(0x0900, 0, 0, kData);
  call(0x0200, 0, 0, '\t');
  call(0x0200, 0, 0, '!');
  put(kData, "\r\nline two");
  call(0x4000, 1, 10, kData);
  EXPECT_EQ(screen_row(0), "Hello   !");
  EXPECT_EQ(screen_row(1), "line two");
  put(kData, "\nstep$");  // a bare line feed moves down and keeps the column
  call(0x0900, 0, 0, kData);
  EXPECT_EQ(screen_row(2), "        step");
}

TEST_F(DosTest, StandardOutputCanBeTheHosts) {
  start({0xCD, 0x20}, {}, {.stdout_to_host = true});
  put(kData, "to host\t\n$");
  ::testing::internal::CaptureStdout();
  call(0x0900, 0, 0, kData);
  call(0x4000, 2, 4, kData);  // standard error stays on the screen
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "to host\t\n");  // as they are
  EXPECT_EQ(screen_row(0), "to h");
}

TEST_F(DosTest, LockedRegionsRefuseOtherHandles) {
  put(kData, std::string("SHARED.DAT\0", 11));
  const uint16_t a = call(0x3C00, 0, 0, kData).w[AX];
  call(0x4000, a, 100, 0x600);
  const uint16_t b = call(0x3D42, 0, 0, kData).w[AX];  // read/write, deny none
  ASSERT_FALSE(carry());
  Registers& r = machine->cpu().regs();
  auto lock = [&](uint16_t handle, uint8_t function, uint16_t offset, uint16_t length) {
    r.w[SI] = 0;
    r.w[DI] = length;
    return call(uint16_t(0x5C00 | function), handle, 0, offset).w[AX];
  };
  EXPECT_EQ(lock(a, 0, 10, 20), 0x5C00);  // AX is left as it was on success
  EXPECT_FALSE(carry());
  EXPECT_EQ(lock(b, 0, 25, 10), 0x21);
  EXPECT_TRUE(carry());
  call(0x4200, b, 0, 12);
  EXPECT_EQ(call(0x3F00, b, 4, 0x700).w[AX], 0x21);
  EXPECT_TRUE(carry());
  EXPECT_EQ(call(0x4000, b, 4, 0x700).w[AX], 0x21);  // nor written
  EXPECT_TRUE(carry());
  EXPECT_EQ(lock(b, 1, 10, 20), 0x21);  // only the handle that locked may unlock
  EXPECT_TRUE(carry());
  lock(a, 1, 10, 20);
  EXPECT_FALSE(carry());
  call(0x4200, b, 0, 12);
  EXPECT_EQ(call(0x3F00, b, 4, 0x700).w[AX], 4);
}

TEST_F(DosTest, WithoutRecordLocksFunction5ChIsInvalid) {
  start({0xCD, 0x20}, {}, {.record_locks = false});
  put(kData, std::string("NOSHARE.DAT\0", 12));
  const uint16_t handle = call(0x3C00, 0, 0, kData).w[AX];
  EXPECT_EQ(call(0x5C00, handle, 0, 0).w[AX], 1);
  EXPECT_TRUE(carry());
}

TEST_F(DosTest, DiskLimitMakesWritesShortWithoutAnError) {
  start({0xCD, 0x20}, {}, {.disk_limit = 700});
  put(kData, std::string("FULL.DAT\0", 9));
  const uint16_t handle = call(0x3C00, 0, 0, kData).w[AX];
  EXPECT_EQ(call(0x4000, handle, 600, 0x600).w[AX], 600);
  EXPECT_EQ(call(0x4000, handle, 600, 0x600).w[AX], 100);  // the disk is full after 100
  EXPECT_FALSE(carry());
  EXPECT_EQ(call(0x4000, handle, 1, 0x600).w[AX], 0);
  EXPECT_FALSE(carry());
  EXPECT_EQ(call(0x3600, 0, 0, 3).w[BX], 0);  // no free cluster left
  call(0x3E00, handle);
  EXPECT_EQ(tmp.read("FULL.DAT").size(), 700u);
}

TEST_F(DosTest, BufferedInputEditsAndEndsWithEnter) {
  type("abx\bc\r");
  put(kData, std::string("\x10", 1));
  call(0x0A00, 0, 0, kData);
  EXPECT_EQ(get(psp, kData, 6), std::string("\x10\x03" "abc\r", 6));
  EXPECT_EQ(screen_row(0), "abc");
  // Reads from CON in cooked mode take whole lines, CR LF at the end.
  type("hi\r");
  const Registers r = call(0x3F00, 0, 2, 0x600);
  EXPECT_EQ(r.w[AX], 2);
  EXPECT_EQ(get(psp, 0x600, 2), "hi");
  call(0x3F00, 0, 10, 0x600);
  EXPECT_EQ(machine->cpu().regs().w[AX], 2);
  EXPECT_EQ(get(psp, 0x600, 2), "\r\n");
}

TEST_F(DosTest, LineInputFromAFileEndsWithTheFile) {
  tmp.write("INPUT.TXT", "first\r\nlast");
  put(kData, std::string("INPUT.TXT\0", 10));
  const uint16_t file = call(0x3D00, 0, 0, kData).w[AX];
  call(0x4600, file, 0);  // standard input is the file now
  put(kData, std::string("\x20", 1));
  call(0x0A00, 0, 0, kData);
  EXPECT_EQ(get(psp, kData, 8), std::string("\x20\x05" "first\r", 8));
  call(0x0A00, 0, 0, kData);  // the LF is no part of a line; the file's end ends the last
  EXPECT_EQ(get(psp, kData, 7), std::string("\x20\x04" "last\r", 7));
  EXPECT_EQ(last.end, Machine::RunEnd::kReturned);
}

TEST_F(DosTest, ExecRunsAChildAndReturnsItsCode) {
  tmp.write("CHILD.COM", std::string(std::begin(kChild), std::end(kChild)));
  call(0x4A00, 0x1000);  // room for the child
  // Parameter block: the parent's environment, a command tail, the PSP's FCBs.
  Memory& m = machine->memory();
  const uint32_t block = linear_address(psp, kData);
  m.write16(block, 0);
  m.write16(block + 2, 0x600), m.write16(block + 4, psp);
  m.write16(block + 6, 0x5C), m.write16(block + 8, psp);
  m.write16(block + 10, 0x6C), m.write16(block + 12, psp);
  put(0x600, "\x05 tail\r");
  put(0x680, std::string("CHILD.COM\0", 10));
  const Registers before = machine->cpu().regs();
  call(0x4B00, kData, 0, 0x680);
  ASSERT_EQ(last.end, Machine::RunEnd::kReturned) << last.message;
  EXPECT_FALSE(carry());
  EXPECT_EQ(machine->dos().current_psp(), psp);
  EXPECT_EQ(machine->cpu().regs().w[SP], before.w[SP]);
  EXPECT_EQ(tmp.read("CHILD.OUT"), " tail");
  Registers r = call(0x4D00);
  EXPECT_EQ(r.w[AX], 0x0007);
  r = call(0x4D00);  // read once, then gone
  EXPECT_EQ(r.w[AX], 0);
  // The child's memory is free again.
  r = call(0x4800, 0xFFFF);
  EXPECT_EQ(r.w[BX], 0xA000 - psp - 0x1000 - 1);
}

TEST_F(DosTest, CtrlCEndsTheProgramThroughInterrupt23h) {
  type("\x03");
  call(0x0100);
  EXPECT_EQ(last.end, Machine::RunEnd::kExited);
  EXPECT_EQ(screen_row(0), "^C");
}

TEST_F(DosTest, CtrlCHandlerThatReturnsRestartsTheFunction) {
  // A handler that only IRETs: the read starts again and takes the next key.
  const uint8_t handler[] = {0xCF};
  machine->memory().load(linear_address(psp, 0x300), handler, 1);
  call(0x2523, 0, 0, 0x300);
  type("\x03z");
  const Registers r = call(0x0800);
  EXPECT_EQ(last.end, Machine::RunEnd::kReturned);
  EXPECT_EQ(r[AL], 'z');
}

TEST_F(DosTest, DivideOverflowEndsTheProgram) {
  start({0x31, 0xC0, 0xF6, 0xF0, 0xCD, 0x20});  // xor ax,ax / div al / int 20h
  const Machine::RunResult result = machine->run(std::chrono::milliseconds(5000));
  EXPECT_EQ(result.end, Machine::RunEnd::kExited);
  EXPECT_EQ(screen_row(1), "Divide overflow");
}

// An .EXE program: its data segment comes from a relocation, it prints through it and ends with 5.
//   mov ax,0002h (relocated) / mov ds,ax / mov dx,0 / mov ah,9 / int 21h / mov ax,4C05h / int 21h
const dos::testing::ExeFields kExe{
    .module = {0xB8, 0x02, 0x00, 0x8E, 0xD8, 0xBA, 0x00, 0x00, 0xB4, 0x09, 0xCD, 0x21, 0xB8,
               0x05, 0x4C, 0xCD, 0x21, 0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0x90,
               0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 'E',  'X',  'E',  ' ',  'O',  'K',  '$'},
    .relocations = {{0, 1}},
    .min_paragraphs = 0x10,
    .max_paragraphs = 0x40,
    .ss = 3,
    .sp = 0x100,
    .cs = 0,
    .ip = 0};

TEST_F(DosTest, ExeProgramStartsRelocatedWithItsStackAndMemory) {
  const std::string file = dos::testing::exe_file(kExe);
  start(std::vector<uint8_t>(file.begin(), file.end()));  // as PROG.COM: the header decides
  const uint16_t exe_psp = machine->dos().current_psp();
  const uint16_t load = exe_psp + 0x10;
  const Registers& r = machine->cpu().regs();
  EXPECT_EQ(r.seg[CS], load);
  EXPECT_EQ(r.ip, 0);
  EXPECT_EQ(r.seg[SS], load + 3);
  EXPECT_EQ(r.w[SP], 0x100);
  EXPECT_EQ(r.seg[DS], exe_psp);
  EXPECT_EQ(r.seg[ES], exe_psp);
  EXPECT_EQ(machine->memory().read16(linear_address(load, 1)), load + 2);
  // The PSP, three paragraphs of module and the maximum beyond it.
  EXPECT_EQ(machine->memory().read16(linear_address(exe_psp, dos::psp::kMemoryTop)), exe_psp + 0x10 + 3 + 0x40);
  const Machine::RunResult result = machine->run(std::chrono::milliseconds(5000));
  EXPECT_EQ(result.end, Machine::RunEnd::kExited);
  EXPECT_EQ(result.exit_code, 5);
  EXPECT_EQ(screen_row(0), "EXE OK");
}

TEST_F(DosTest, ExecRunsAnExeOrSaysWhyNot) {
  tmp.write("HELLO.EXE", dos::testing::exe_file(kExe));
  std::string bad = dos::testing::exe_file(kExe);
  bad[0x1C] = 60;  // the relocation points past the module
  tmp.write("BAD.EXE", bad);
  dos::testing::ExeFields greedy = kExe;
  greedy.min_paragraphs = 0xF000;
  tmp.write("GREEDY.EXE", dos::testing::exe_file(greedy));
  call(0x4A00, 0x1000);
  Memory& m = machine->memory();
  const uint32_t block = linear_address(psp, kData);
  m.write16(block, 0);
  m.write16(block + 2, 0x600), m.write16(block + 4, psp);
  m.write16(block + 6, 0x5C), m.write16(block + 8, psp);
  m.write16(block + 10, 0x6C), m.write16(block + 12, psp);
  put(0x600, "\x00\r");
  const struct {
    std::string name;
    bool fails;
    uint16_t ax;
  } cases[] = {{"HELLO.EXE", false, 0}, {"BAD.EXE", true, 0x0B}, {"GREEDY.EXE", true, 0x08}};
  for (const auto& c : cases) {
    put(0x680, c.name + std::string(1, '\0'));
    const Registers r = call(0x4B00, kData, 0, 0x680);
    ASSERT_EQ(last.end, Machine::RunEnd::kReturned) << c.name << ": " << last.message;
    EXPECT_EQ(carry(), c.fails) << c.name;
    if (c.fails) {
      EXPECT_EQ(r.w[AX], c.ax) << c.name;
    }
  }
  EXPECT_EQ(call(0x4D00).w[AX], 0x0005);
  EXPECT_EQ(screen_row(0), "EXE OK");
  EXPECT_EQ(machine->dos().current_psp(), psp);
}

TEST_F(DosTest, ProgramsThatCannotBeLoadedAreRefused) {
  tmp.write("BIG.COM", std::string(70000, '\x90'));
  tmp.write("PROG.EXE", "MZ\x90\x00");
  EXPECT_NE(machine->dos().load_program(tmp / "BIG.COM", {}).find("too large"), std::string::npos);
  EXPECT_NE(machine->dos().load_program(tmp / "PROG.EXE", {}).find("not a valid .EXE program: the header is cut short"),
            std::string::npos);
  EXPECT_NE(machine->dos().load_program(tmp / "MISSING.COM", {}).find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace pc
