// The host's end of a serial line: what a UART's transmitter sends to and its receiver
// hears from (a pseudo-terminal, a file, a TCP client).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace pc {

class SerialLink {
 public:
  virtual ~SerialLink() = default;
  // Takes up to `room` bytes that the host has sent, without waiting; notices a peer
  // that came or went.
  virtual size_t receive(uint8_t* bytes, size_t room) = 0;
  // Sends a byte to the host. A byte the host cannot take now is kept for a while and
  // then dropped, so that a peer that stops reading never holds up the PC.
  virtual void send(uint8_t byte) = 0;
  // A peer is there (the pseudo-terminal is open, a client is connected): the line's
  // carrier, DSR and CTS. As of the last receive().
  virtual bool connected() const = 0;
  // Where the host finds the port, for the user: "the pseudo-terminal /dev/pts/5".
  virtual std::string where() const = 0;
};

}  // namespace pc
