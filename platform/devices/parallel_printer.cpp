#include "platform/devices/parallel_printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace pc {

ParallelPrinter::ParallelPrinter(IoBus& io, std::filesystem::path destination) : destination_(std::move(destination)) {
  io.attach(kBasePort, kBasePort + 2, this);
}

ParallelPrinter::~ParallelPrinter() {
  if (fd_ >= 0) ::close(fd_);
}

uint8_t ParallelPrinter::in(uint16_t port) {
  switch (port - kBasePort) {
    case 0: return data_;
    case 1: return failed_ ? uint8_t(kNotBusy | kNoAcknowledge | 0x07) : uint8_t(kNotBusy | kNoAcknowledge | kSelected | kNoError | 0x07);
    default: return uint8_t(control_ | 0xE0);  // the unused bits read as ones
  }
}

void ParallelPrinter::out(uint16_t port, uint8_t value) {
  switch (port - kBasePort) {
    case 0: data_ = value; return;
    case 1: return;  // the status port is read-only
    default:
      // The byte on the data lines is taken when the strobe goes active.
      if ((value & kStrobe) && !(control_ & kStrobe)) print(data_);
      control_ = value & 0x1F;
  }
}

void ParallelPrinter::print(uint8_t byte) {
  if (failed_) return;
  if (fd_ < 0) {
    // Appended to, never truncated: output from earlier runs stays.
    fd_ = ::open(destination_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd_ < 0) {
      failed_ = true;
      return;
    }
  }
  ssize_t written;
  do {
    written = ::write(fd_, &byte, 1);
  } while (written < 0 && errno == EINTR);
  if (written != 1) failed_ = true;
}

}  // namespace pc
