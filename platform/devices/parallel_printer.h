// A printer on the first parallel port (378h-37Ah): every byte strobed into it is
// appended to a host file, so what the PC prints is kept. The file is opened at the
// first byte, so a run that prints nothing leaves no file. The printer is never busy;
// when the file cannot be opened or written it reports an error and is not selected,
// as a printer that is switched off does.
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/io/io_bus.h"

namespace pc {

class ParallelPrinter final : public PortHandler {
 public:
  static constexpr uint16_t kBasePort = 0x378;
  // Status port bits (base + 1).
  static constexpr uint8_t kNotBusy = 0x80, kNoAcknowledge = 0x40, kPaperOut = 0x20, kSelected = 0x10,
                           kNoError = 0x08;
  // Control port bits (base + 2).
  static constexpr uint8_t kStrobe = 0x01, kNotInitialise = 0x04, kSelectIn = 0x08;

  ParallelPrinter(IoBus& io, std::filesystem::path destination);
  ~ParallelPrinter() override;
  ParallelPrinter(const ParallelPrinter&) = delete;
  ParallelPrinter& operator=(const ParallelPrinter&) = delete;

  uint8_t in(uint16_t port) override;
  void out(uint16_t port, uint8_t value) override;

  const std::filesystem::path& destination() const { return destination_; }

 private:
  void print(uint8_t byte);

  std::filesystem::path destination_;
  int fd_ = -1;
  bool failed_ = false;
  uint8_t data_ = 0;
  uint8_t control_ = kNotInitialise | kSelectIn;
};

}  // namespace pc
