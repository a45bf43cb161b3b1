#include "runtime/testing/image_run.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "frontend/headless/headless_frontend.h"
#include "frontend/headless/key_script.h"
#include "frontend/headless/screen_dump.h"
#include "platform/devices/video/video.h"
#include "platform/dos/dos.h"

namespace torvik::runtime {

namespace {

std::filesystem::path fresh_folder() {
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("torvik-image-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

void write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

ImageRun::ImageRun(CodeImage image, ImageRunOptions options) : image_(std::move(image)), folder_(fresh_folder()) {
  image_.select_standalone_start();
  const std::filesystem::path program = folder_ / "TEST.COM";
  write_file(program, image_.bytes());
  for (const DriveFile& file : options.files) write_file(folder_ / std::filesystem::path(file.name).filename(), file.bytes);
  frontend::KeyScript script = frontend::parse_key_script(options.keys);
  if (!script.error.empty()) throw std::runtime_error("key script: " + script.error);

  options.machine.drive_c = folder_;
  machine_ = std::make_unique<pc::Machine>(options.machine);
  frontend::HeadlessFrontend headless(std::move(script.events));
  machine_->set_frontend(&headless);
  if (const std::string message = machine_->dos().load_program(program, {}); !message.empty())
    throw std::runtime_error("loading the image: " + message);
  psp_ = machine_->dos().current_psp();
  result_ = machine_->run(options.limit);
  machine_->set_frontend(nullptr);
}

ImageRun::~ImageRun() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::string ImageRun::screen_text() const { return frontend::screen_text(machine_->video().text_screen()); }

std::string ImageRun::screen_line(int row) const {
  std::istringstream lines(screen_text());
  std::string line;
  for (int i = 0; i <= row; ++i)
    if (!std::getline(lines, line)) return "";
  return line;
}

std::uint8_t ImageRun::code_byte(std::uint16_t offset) const {
  return machine_->memory().read8(pc::linear_address(psp_, offset));
}

std::uint16_t ImageRun::code_word(std::uint16_t offset) const {
  return machine_->memory().read16(pc::linear_address(psp_, 0), offset);
}

}  // namespace torvik::runtime
