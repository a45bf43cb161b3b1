#include "app/options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <string_view>

#include "app/output_file_check.h"

namespace app {

const char* const kUsage =
    "usage: torvik [--memory KB] [--adapter vga|ega|cga|mcga|mda|hercules|vga+mda|vga+hercules]\n"
    "              [--no-8087] [--no-vesa] [--virtual-time] [--drive-c DIR] [--printer FILE]\n"
    "              [--disk-limit BYTES]\n"
    "              [--com1 ... --com4 pty|file:PATH|tcp:PORT] [--wav FILE] [--joystick X,Y[,BUTTONS]]\n"
    "              [--joystick-b X,Y[,BUTTONS]]\n"
    "              [--headless | --window [--square-pixels]] [--keys TEXT] [--keys-file F] [--timeout SECONDS]\n"
    "              [--screen-text F] [--screen-raw F] [--screenshot FILE.png] [--stdout]\n"
    "              [--trace FILE [--trace-first N] [--trace-range [SEG:]START-END]] --exec PROG.COM|PROG.EXE "
    "[args...]\n"
    "   or: torvik [host options] [program [output] [/W|/C]]   (the development environment)\n"
    "   or: torvik --help | --version\n"
    "The PC's printer appends what it prints to FILE (default PRINTOUT.TXT in drive C's folder).\n"
    "A serial port is there only with a host end: a pseudo-terminal (its path is printed), a file\n"
    "that receives what the PC sends, or a TCP port on 127.0.0.1 (0: one the system picks).\n"
    "--joystick and --joystick-b plug joystick A or B into the game port, held at X,Y (-1 to 1, 0 the\n"
    "centre) with BUTTONS pressed (0-3: 1 button 1, 2 button 2); the window plugs in game controllers.\n"
    "In the window, Ctrl+Alt+F switches to the full screen and back, and Ctrl+Alt+S writes the screen\n"
    "to the next free SCREEN000.PNG in drive C's folder.\n";

namespace {

// The whole of `text` as a number, or nothing.
template <typename T>
std::optional<T> parse_whole(std::string_view text, int base = 10) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<uint32_t> parse_memory(const std::string& text) {
  const std::optional<uint32_t> kb = parse_whole<uint32_t>(text);
  if (!kb || *kb < 64 || *kb > 640) return std::nullopt;
  return kb;
}

// [SEG:]START-END in hexadecimal, START not above END.
std::optional<pc::TraceRange> parse_trace_range(std::string_view text) {
  pc::TraceRange range;
  if (const size_t colon = text.find(':'); colon != std::string_view::npos) {
    range.segment = parse_whole<uint16_t>(text.substr(0, colon), 16);
    if (!range.segment) return std::nullopt;
    text.remove_prefix(colon + 1);
  }
  const size_t dash = text.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const std::optional<uint16_t> start = parse_whole<uint16_t>(text.substr(0, dash), 16);
  const std::optional<uint16_t> end = parse_whole<uint16_t>(text.substr(dash + 1), 16);
  if (!start || !end || *start > *end) return std::nullopt;
  range.start = *start;
  range.end = *end;
  return range;
}

std::optional<std::chrono::milliseconds> parse_seconds(const std::string& text) {
  double seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) ||
      seconds <= 0 || seconds > 1e7)
    return std::nullopt;
  return std::chrono::milliseconds(std::llround(seconds * 1000));
}

// pty, file:PATH or tcp:PORT; an error for the user, or "".
std::string set_serial_host(std::optional<pc::SerialHost>& host, const std::string& option, const std::string& v) {
  pc::SerialHost result;
  if (v == "pty") {
    result.kind = pc::SerialHost::Kind::kPty;
  } else if (v.rfind("file:", 0) == 0 && v.size() > 5) {
    result.kind = pc::SerialHost::Kind::kFile;
    result.file = v.substr(5);
    if (std::string problem = output_file_problem(option, result.file); !problem.empty()) return problem;
  } else if (const auto port = v.rfind("tcp:", 0) == 0 ? parse_whole<uint16_t>(v.substr(4)) : std::nullopt) {
    result.kind = pc::SerialHost::Kind::kTcp;
    result.tcp_port = *port;
  } else {
    return option + " takes pty, file:PATH or tcp:PORT (0-65535), not '" + v + "'";
  }
  host = result;
  return "";
}

// X,Y[,BUTTONS]: a stick held still; an error for the user, or "".
std::string set_joystick(std::optional<pc::GamePort::Stick>& stick, const std::string& option, const std::string& v) {
  const std::string problem =
      option + " takes X,Y[,BUTTONS] with X and Y from -1 to 1 and BUTTONS 0-3, not '" + v + "'";
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t comma = v.find(',', start);
    parts.push_back(std::string_view(v).substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (parts.size() < 2 || parts.size() > 3) return problem;
  pc::GamePort::Stick result;
  for (int i = 0; i < 2; ++i) {
    double value = 0;
    const auto [end, error] = std::from_chars(parts[i].data(), parts[i].data() + parts[i].size(), value);
    if (parts[i].empty() || error != std::errc() || end != parts[i].data() + parts[i].size() || !(value >= -1) ||
        !(value <= 1))
      return problem;
    (i == 0 ? result.x : result.y) = value;
  }
  if (parts.size() == 3) {
    const std::optional<uint8_t> buttons = parse_whole<uint8_t>(parts[2]);
    if (!buttons || *buttons > 3) return problem;
    result.buttons = *buttons;
  }
  stick = result;
  return "";
}

bool set_adapter(pc::MachineConfig& config, const std::string& name) {
  static const std::map<std::string, std::pair<pc::AdapterKind, pc::SecondDisplay>> kAdapters = {
      {"vga", {pc::AdapterKind::kVga, pc::SecondDisplay::kNone}},
      {"ega", {pc::AdapterKind::kEga, pc::SecondDisplay::kNone}},
      {"cga", {pc::AdapterKind::kCga, pc::SecondDisplay::kNone}},
      {"mcga", {pc::AdapterKind::kMcga, pc::SecondDisplay::kNone}},
      {"mda", {pc::AdapterKind::kMda, pc::SecondDisplay::kNone}},
      {"hercules", {pc::AdapterKind::kHercules, pc::SecondDisplay::kNone}},
      {"vga+mda", {pc::AdapterKind::kVga, pc::SecondDisplay::kMda}},
      {"vga+hercules", {pc::AdapterKind::kVga, pc::SecondDisplay::kHercules}},
  };
  const auto found = kAdapters.find(name);
  if (found == kAdapters.end()) return false;
  config.adapter = found->second.first;
  config.second_display = found->second.second;
  return true;
}

}  // namespace

ParsedOptions parse_options(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  using Setter = std::function<std::string(const std::string&)>;  // returns an error
  const std::map<std::string, Setter> with_value = {
      {"--memory",
       [&o](const std::string& v) -> std::string {
         const auto kb = parse_memory(v);
         if (!kb) return "--memory takes a size in KB from 64 to 640, not '" + v + "'";
         o.machine.memory_kb = *kb;
         return "";
       }},
      {"--adapter",
       [&o](const std::string& v) -> std::string {
         if (!set_adapter(o.machine, v))
           return "--adapter takes vga, ega, cga, mcga, mda, hercules, vga+mda or vga+hercules, not '" + v + "'";
         return "";
       }},
      {"--drive-c",
       [&o](const std::string& v) -> std::string {
         o.machine.drive_c = v;
         return "";
       }},
      {"--printer",
       [&o](const std::string& v) -> std::string {
         o.machine.printer = v;
         return output_file_problem("--printer", v);
       }},
      {"--disk-limit",
       [&o](const std::string& v) -> std::string {
         o.machine.disk_limit = parse_whole<uint64_t>(v);
         if (!o.machine.disk_limit) return "--disk-limit takes a number of bytes, not '" + v + "'";
         return "";
       }},
      {"--com1", [&o](const std::string& v) { return set_serial_host(o.machine.serial_ports[0], "--com1", v); }},
      {"--com2", [&o](const std::string& v) { return set_serial_host(o.machine.serial_ports[1], "--com2", v); }},
      {"--com3", [&o](const std::string& v) { return set_serial_host(o.machine.serial_ports[2], "--com3", v); }},
      {"--com4", [&o](const std::string& v) { return set_serial_host(o.machine.serial_ports[3], "--com4", v); }},
      {"--joystick", [&o](const std::string& v) { return set_joystick(o.machine.joysticks[0], "--joystick", v); }},
      {"--joystick-b", [&o](const std::string& v) { return set_joystick(o.machine.joysticks[1], "--joystick-b", v); }},
      {"--wav",
       [&o](const std::string& v) -> std::string {
         o.wav = v;
         return output_file_problem("--wav", v);
       }},
      {"--keys",
       [&o](const std::string& v) -> std::string {
         o.keys = v;
         return "";
       }},
      {"--keys-file",
       [&o](const std::string& v) -> std::string {
         o.keys_file = v;
         return "";
       }},
      {"--timeout",
       [&o](const std::string& v) -> std::string {
         o.timeout = parse_seconds(v);
         if (!o.timeout) return "--timeout takes a number of seconds greater than 0, not '" + v + "'";
         return "";
       }},
      {"--screen-text",
       [&o](const std::string& v) -> std::string {
         o.screen_text = v;
         return "";
       }},
      {"--screen-raw",
       [&o](const std::string& v) -> std::string {
         o.screen_raw = v;
         return "";
       }},
      {"--screenshot",
       [&o](const std::string& v) -> std::string {
         o.screenshot = v;
         return "";
       }},
      {"--trace",
       [&o](const std::string& v) -> std::string {
         o.trace = v;
         return "";
       }},
      {"--trace-first",
       [&o](const std::string& v) -> std::string {
         o.trace_filter.first = parse_whole<uint64_t>(v);
         if (!o.trace_filter.first || *o.trace_filter.first == 0)
           return "--trace-first takes a number of instructions from 1 up, not '" + v + "'";
         return "";
       }},
      {"--trace-range",
       [&o](const std::string& v) -> std::string {
         o.trace_filter.range = parse_trace_range(v);
         if (!o.trace_filter.range)
           return "--trace-range takes [SEG:]START-END in hexadecimal, START not above END (0100-01FF, "
                  "1234:0000-FFFF), not '" +
                  v + "'";
         return "";
       }},
  };
  const std::map<std::string, std::function<void()>> flags = {
      {"--no-8087", [&o] { o.machine.fpu = false; }},
      {"--no-vesa", [&o] { o.machine.vesa = false; }},
      {"--virtual-time", [&o] { o.machine.virtual_time = true; }},
      {"--headless", [&o] { o.headless = true; }},
      {"--window", [&o] { o.window = true; }},
      {"--square-pixels", [&o] { o.square_pixels = true; }},
      {"--stdout", [&o] { o.machine.stdout_to_host = true; }},
      {"--help", [&o] { o.help = true; }},
      {"--version", [&o] { o.version = true; }},
  };
  const auto fail = [&parsed](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--exec") {
      if (i + 1 >= args.size()) return fail("--exec needs the .COM program to run");
      o.program = args[i + 1];
      o.program_args.assign(args.begin() + long(i) + 2, args.end());
      break;
    }
    if (arg.rfind("--", 0) != 0) {
      o.environment_args.push_back(arg);
      continue;
    }
    // --name VALUE or --name=VALUE
    const size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    if (const auto flag = flags.find(name); flag != flags.end()) {
      if (equals != std::string::npos) return fail(name + " takes no value");
      flag->second();
      continue;
    }
    const auto setter = with_value.find(name);
    if (setter == with_value.end()) return fail("unknown option " + name + " (see torvik --help)");
    std::string value;
    if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else {
      if (i + 1 >= args.size()) return fail(name + " needs a value");
      value = args[++i];
    }
    if (std::string error = setter->second(value); !error.empty()) return fail(error);
  }
  if (o.keys && o.keys_file) return fail("--keys and --keys-file cannot both be given");
  if (o.window && o.headless) return fail("--window and --headless cannot both be given");
  if (o.square_pixels && !o.window) return fail("--square-pixels is for the window: it needs --window");
  if (!o.trace && (o.trace_filter.first || o.trace_filter.range))
    return fail("--trace-first and --trace-range need --trace FILE");
  if (!o.machine.printer) o.machine.printer = o.machine.drive_c / kDefaultPrinterFile;
  return parsed;
}

}  // namespace app
