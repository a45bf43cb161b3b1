// A scratch host folder for the DOS tests, removed with everything in it afterwards.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace pc::dos {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "torvik-dos-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& relative) const { return path_ / relative; }

  void write(const std::string& relative, const std::string& content) const {
    std::ofstream(path_ / relative, std::ios::binary) << content;
  }
  std::string read(const std::string& relative) const {
    std::ifstream in(path_ / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void make_folder(const std::string& relative) const { std::filesystem::create_directories(path_ / relative); }
  void link(const std::string& relative, const std::filesystem::path& target) const {
    std::filesystem::create_symlink(target, path_ / relative);
  }
  bool exists(const std::string& relative) const {
    std::error_code ec;
    return std::filesystem::symlink_status(path_ / relative, ec).type() != std::filesystem::file_type::not_found;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace pc::dos
