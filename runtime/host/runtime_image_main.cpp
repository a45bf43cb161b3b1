// runtime-image: makes a stand-alone .COM of the run-time library and a program
// assembled for offset 6135h (its DataTable first), for test images that run in the
// emulated PC and in other DOS machines.
//
//   runtime-image PROGRAM.BIN OUTPUT.COM [--main-entry HEX] [--console-options N]
//                 [--layout LOW,FLOAT,STRING,ARRAY]
//
// --layout gives the data areas: LowDataSegment, FloatArea and StringArea in bytes, the
// ArrayArea in paragraphs (decimal numbers).
//
// Exit status: 0 written, 2 bad input (with one line on stderr).
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/host/image_builder.h"

namespace {

int fail(const std::string& message) {
  std::cerr << "runtime-image: " << message << "\n";
  return 2;
}

std::optional<unsigned> number(const std::string& text, int base, unsigned limit) {
  if (text.empty() || text.size() > 8) return std::nullopt;
  char* end = nullptr;
  const unsigned long value = std::strtoul(text.c_str(), &end, base);
  if (*end != '\0' || value > limit) return std::nullopt;
  return unsigned(value);
}

// LOW,FLOAT,STRING,ARRAY into the layout; false when it is not four numbers below 65536.
bool parse_layout(const std::string& text, torvik::runtime::ProgramLayout& layout) {
  std::istringstream in(text);
  std::vector<std::uint16_t> values;
  for (std::string item; std::getline(in, item, ',');) {
    const std::optional<unsigned> value = number(item, 10, 0xFFFF);
    if (!value) return false;
    values.push_back(std::uint16_t(*value));
  }
  if (values.size() != 4) return false;
  layout.low_data_size = values[0];
  layout.float_area_size = values[1];
  layout.string_area_size = values[2];
  layout.array_area_paragraphs = values[3];
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace torvik::runtime;
  std::vector<std::string> positional;
  CompiledMaterial material;
  ProgramLayout layout;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--main-entry" || arg == "--console-options") {
      if (i + 1 == argc) return fail(arg + " needs a value");
      const std::string value = argv[++i];
      const std::optional<unsigned> parsed =
          arg == "--main-entry" ? number(value, 16, 0xFFFF) : number(value, 10, 0xFF);
      if (!parsed) return fail(arg + ": bad value " + value);
      if (arg == "--main-entry") material.main_entry = std::uint16_t(*parsed);
      else layout.console_options = std::uint8_t(*parsed);
    } else if (arg == "--layout") {
      if (i + 1 == argc) return fail(arg + " needs a value");
      if (!parse_layout(argv[++i], layout)) return fail("--layout: not LOW,FLOAT,STRING,ARRAY: " + std::string(argv[i]));
    } else if (arg.starts_with("--")) {
      return fail("unknown option " + arg);
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) return fail("usage: runtime-image PROGRAM.BIN OUTPUT.COM [--main-entry HEX]");
  std::ifstream in(positional[0], std::ios::binary);
  if (!in) return fail(positional[0] + ": cannot be read");
  material.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // By default the program's code follows an empty DataTable (the end marker word).
  if (material.main_entry == format::kGeneratedCodeStart) material.main_entry += 2;
  try {
    CodeImage image(material, layout);
    image.select_standalone_start();
    std::ofstream out(positional[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.bytes().data()), std::streamsize(image.bytes().size()));
    if (!out) return fail(positional[1] + ": cannot be written");
  } catch (const std::invalid_argument& error) {
    return fail(error.what());
  }
  return 0;
}
