#include "app/wav_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace app {

namespace {

// The data chunk's size field holds at most this many bytes; later samples are dropped.
constexpr uint64_t kMostDataBytes = 0xFFFFFFFFull - 36;

void put16(uint8_t* at, uint16_t value) {
  at[0] = uint8_t(value);
  at[1] = uint8_t(value >> 8);
}
void put32(uint8_t* at, uint32_t value) {
  put16(at, uint16_t(value));
  put16(at + 2, uint16_t(value >> 16));
}

}  // namespace

std::unique_ptr<WavFile> WavFile::create(const std::filesystem::path& path, uint32_t sample_rate) {
  // Without waiting (a FIFO nobody reads), and only a regular file: the header is
  // written again at the end.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) return nullptr;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || ::fcntl(fd, F_SETFL, 0) != 0) {
    ::close(fd);
    return nullptr;
  }
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    ::close(fd);
    return nullptr;
  }
  std::unique_ptr<WavFile> wav(new WavFile(file, sample_rate));
  if (!wav->write_header()) return nullptr;
  return wav;
}

WavFile::~WavFile() {
  if (file_) std::fclose(file_);
}

bool WavFile::write_header() {
  const uint32_t data_bytes = uint32_t(samples_ * 2);
  std::array<uint8_t, 44> header{};
  std::memcpy(&header[0], "RIFF", 4);
  put32(&header[4], 36 + data_bytes);
  std::memcpy(&header[8], "WAVEfmt ", 8);
  put32(&header[16], 16);  // the format chunk's size
  put16(&header[20], 1);   // PCM
  put16(&header[22], 1);   // mono
  put32(&header[24], sample_rate_);
  put32(&header[28], sample_rate_ * 2);  // bytes a second
  put16(&header[32], 2);                 // bytes a sample
  put16(&header[34], 16);                // bits a sample
  std::memcpy(&header[36], "data", 4);
  put32(&header[40], data_bytes);
  return std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(header.data(), 1, header.size(), file_) == header.size();
}

void WavFile::play(std::span<const int16_t> samples) {
  if (!file_ || failed_) return;
  const size_t room = size_t((kMostDataBytes - samples_ * 2) / 2);
  const size_t n = std::min(room, samples.size());
  std::vector<uint8_t> bytes(n * 2);
  for (size_t i = 0; i < n; ++i) put16(&bytes[2 * i], uint16_t(samples[i]));
  failed_ = std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size();
  samples_ += n;
}

bool WavFile::finish() {
  if (!file_) return false;
  const bool written = !failed_ && write_header() && std::fflush(file_) == 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  return written && closed;
}

}  // namespace app
