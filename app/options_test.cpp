#include "app/options.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(Options, ParsesHostOptionsAndLeavesTheProgramItsArguments) {
  const ParsedOptions parsed = parse_options({"--memory",
                                              "512",
                                              "--adapter=vga+hercules",
                                              "--no-8087",
                                              "--no-vesa",
                                              "--virtual-time",
                                              "--drive-c",
                                              "/tmp",
                                              "--headless",
                                              "--keys",
                                              "ab{Enter}",
                                              "--timeout",
                                              "2.5",
                                              "--screen-text",
                                              "s.txt",
                                              "--screen-raw=s.bin",
                                              "--screenshot",
                                              "s.png",
                                              "--stdout",
                                              "--printer",
                                              "/tmp/p.txt",
                                              "--exec",
                                              "PROG.COM",
                                              "--memory",
                                              "x"});
  ASSERT_EQ(parsed.error, "");
  const Options& o = parsed.options;
  EXPECT_EQ(o.machine.memory_kb, 512u);
  EXPECT_EQ(o.machine.adapter, pc::AdapterKind::kVga);
  EXPECT_EQ(o.machine.second_display, pc::SecondDisplay::kHercules);
  EXPECT_FALSE(o.machine.fpu);
  EXPECT_FALSE(o.machine.vesa);
  EXPECT_TRUE(o.machine.virtual_time);
  EXPECT_EQ(o.machine.drive_c, "/tmp");
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.keys, "ab{Enter}");
  EXPECT_EQ(o.timeout, std::chrono::milliseconds(2500));
  EXPECT_EQ(o.screen_text, "s.txt");
  EXPECT_EQ(o.screen_raw, "s.bin");
  EXPECT_EQ(o.screenshot, "s.png");
  EXPECT_TRUE(o.machine.stdout_to_host);
  EXPECT_EQ(o.machine.printer, "/tmp/p.txt");
  EXPECT_EQ(o.program, "PROG.COM");
  EXPECT_EQ(o.program_args, (std::vector<std::string>{"--memory", "x"}));
}

TEST(Options, DefaultsMatchThePc) {
  const Options o = parse_options({"--exec", "A.COM"}).options;
  EXPECT_EQ(o.machine.memory_kb, 640u);
  EXPECT_EQ(o.machine.adapter, pc::AdapterKind::kVga);
  EXPECT_TRUE(o.machine.fpu);
  EXPECT_FALSE(o.machine.virtual_time);
  EXPECT_FALSE(o.headless);
  EXPECT_FALSE(o.window);
  EXPECT_FALSE(o.timeout);
  EXPECT_FALSE(o.machine.disk_limit);
  EXPECT_EQ(parse_options({"--disk-limit=1000"}).options.machine.disk_limit, 1000u);
  EXPECT_EQ(o.machine.printer, std::filesystem::path(".") / "PRINTOUT.TXT");
  EXPECT_EQ(parse_options({"--drive-c", "/tmp"}).options.machine.printer, "/tmp/PRINTOUT.TXT");
}

TEST(Options, TheWindowAndItsSquarePixels) {
  const Options o = parse_options({"--square-pixels", "--window", "--exec", "A.COM"}).options;
  EXPECT_TRUE(o.window);
  EXPECT_TRUE(o.square_pixels);
  EXPECT_FALSE(o.headless);
  EXPECT_FALSE(parse_options({"--window"}).options.square_pixels);
}

TEST(Options, SerialPortsGetTheHostEndsNamedAndTheOthersStayAway) {
  const Options o =
      parse_options({"--com1", "pty", "--com2=file:/tmp/com2.txt", "--com4", "tcp:5023", "--wav", "/tmp/s.wav"})
          .options;
  ASSERT_TRUE(o.machine.serial_ports[0]);
  EXPECT_EQ(o.machine.serial_ports[0]->kind, pc::SerialHost::Kind::kPty);
  ASSERT_TRUE(o.machine.serial_ports[1]);
  EXPECT_EQ(o.machine.serial_ports[1]->kind, pc::SerialHost::Kind::kFile);
  EXPECT_EQ(o.machine.serial_ports[1]->file, "/tmp/com2.txt");
  EXPECT_FALSE(o.machine.serial_ports[2]);
  ASSERT_TRUE(o.machine.serial_ports[3]);
  EXPECT_EQ(o.machine.serial_ports[3]->kind, pc::SerialHost::Kind::kTcp);
  EXPECT_EQ(o.machine.serial_ports[3]->tcp_port, 5023);
  EXPECT_EQ(o.wav, "/tmp/s.wav");
  const Options none = parse_options({"--exec", "A.COM"}).options;
  for (const auto& port : none.machine.serial_ports) EXPECT_FALSE(port);
  EXPECT_FALSE(none.wav);
}

TEST(Options, JoysticksArePluggedInWhereAndAsTheyAreGiven) {
  const Options o = parse_options({"--joystick", "-1,0.25,3", "--joystick-b=1,-0.5", "--exec", "A.COM"}).options;
  EXPECT_EQ(o.machine.joysticks[0], (pc::GamePort::Stick{.x = -1, .y = 0.25, .buttons = 3}));
  EXPECT_EQ(o.machine.joysticks[1], (pc::GamePort::Stick{.x = 1, .y = -0.5, .buttons = 0}));
  const Options none = parse_options({"--exec", "A.COM"}).options;
  EXPECT_FALSE(none.machine.joysticks[0]);
  EXPECT_FALSE(none.machine.joysticks[1]);
}

TEST(Options, TraceTakesItsFileFilterAndRange) {
  const Options o =
      parse_options({"--trace-first", "500", "--trace=t.txt", "--trace-range", "1a2B:0100-01ff", "--exec", "A.COM"})
          .options;
  EXPECT_EQ(o.trace, "t.txt");
  EXPECT_EQ(o.trace_filter.first, 500u);
  ASSERT_TRUE(o.trace_filter.range);
  EXPECT_EQ(o.trace_filter.range->segment, 0x1A2B);
  EXPECT_EQ(o.trace_filter.range->start, 0x0100);
  EXPECT_EQ(o.trace_filter.range->end, 0x01FF);
  const pc::TraceFilter any_segment = parse_options({"--trace", "t", "--trace-range", "0-FFFF"}).options.trace_filter;
  ASSERT_TRUE(any_segment.range);
  EXPECT_FALSE(any_segment.range->segment);
  EXPECT_EQ(any_segment.range->end, 0xFFFF);
  EXPECT_FALSE(any_segment.first);
}

TEST(Options, RejectsBadInputWithOneClearLine) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--frobnicate"}, "unknown option --frobnicate"},
      {{"--memory", "32"}, "--memory takes a size in KB from 64 to 640, not '32'"},
      {{"--memory", "641"}, "--memory takes"},
      {{"--memory", "512k"}, "--memory takes"},
      {{"--memory"}, "--memory needs a value"},
      {{"--adapter", "svga"},
       "--adapter takes vga, ega, cga, mcga, mda, hercules, vga+mda or vga+hercules, not 'svga'"},
      {{"--timeout", "0"}, "--timeout takes a number of seconds"},
      {{"--timeout", "soon"}, "--timeout takes"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--window", "--headless"}, "--window and --headless cannot both be given"},
      {{"--square-pixels"}, "--square-pixels is for the window: it needs --window"},
      {{"--exec"}, "--exec needs the .COM program"},
      {{"--keys", "a", "--keys-file", "f"}, "--keys and --keys-file cannot both be given"},
      {{"--printer", "/tmp"}, "--printer /tmp: not a file name"},
      {{"--printer", ""}, "--printer : not a file name"},
      {{"--printer", "/no/such/folder/p.txt"}, "--printer /no/such/folder/p.txt: no such folder"},
      {{"--disk-limit", "-1"}, "--disk-limit takes a number of bytes, not '-1'"},
      {{"--disk-limit", "1k"}, "--disk-limit takes"},
      {{"--disk-limit", ""}, "--disk-limit takes"},
      {{"--com1", "serial"}, "--com1 takes pty, file:PATH or tcp:PORT (0-65535), not 'serial'"},
      {{"--com3", "tcp:65536"}, "--com3 takes pty, file:PATH or tcp:PORT"},
      {{"--com2", "tcp:"}, "--com2 takes"},
      {{"--com4", "file:"}, "--com4 takes"},
      {{"--com1", "file:/no/such/folder/c.txt"}, "--com1 /no/such/folder/c.txt: no such folder"},
      {{"--wav", "/no/such/folder/s.wav"}, "--wav /no/such/folder/s.wav: no such folder"},
      {{"--wav", "/tmp"}, "--wav /tmp: not a file name"},
      {{"--joystick", "0"}, "--joystick takes X,Y[,BUTTONS] with X and Y from -1 to 1 and BUTTONS 0-3, not '0'"},
      {{"--joystick", "0,1.5"}, "--joystick takes"},
      {{"--joystick", "0,nan"}, "--joystick takes"},
      {{"--joystick", "0,,1"}, "--joystick takes"},
      {{"--joystick-b", "0,0,4"}, "--joystick-b takes"},
      {{"--joystick-b", "0,0,1,2"}, "--joystick-b takes"},
      {{"--trace-first", "10"}, "--trace-first and --trace-range need --trace FILE"},
      {{"--trace-range", "0100-01FF", "--exec", "A.COM"}, "need --trace FILE"},
      {{"--trace", "t", "--trace-first", "0"}, "--trace-first takes a number of instructions from 1 up, not '0'"},
      {{"--trace", "t", "--trace-first", "-1"}, "--trace-first takes"},
      {{"--trace", "t", "--trace-first", "1e6"}, "--trace-first takes"},
      {{"--trace", "t", "--trace-range", "0200-0100"}, "--trace-range takes [SEG:]START-END in hexadecimal"},
      {{"--trace", "t", "--trace-range", "0100"}, "--trace-range takes"},
      {{"--trace", "t", "--trace-range", "10000-10001"}, "--trace-range takes"},
      {{"--trace", "t", "--trace-range", ":0100-0200"}, "--trace-range takes"},
      {{"--trace", "t", "--trace-range", "0x100-0200"}, "--trace-range takes"},
      {{"--trace", "t", "--trace-range", "1234:0100-"}, "--trace-range takes"},
  };
  for (const auto& [args, message] : cases) {
    const std::string error = parse_options(args).error;
    EXPECT_NE(error.find(message), std::string::npos) << args[0] << " gave: " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

}  // namespace
}  // namespace app
