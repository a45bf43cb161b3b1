// The host ends a serial port can have: a pseudo-terminal, a file, a TCP socket on the
// loopback address.
#pragma once

#include <memory>
#include <stdexcept>

#include "platform/devices/serial_link.h"
#include "platform/machine/machine_config.h"

namespace pc {

// A host end that cannot be set up (no pseudo-terminals, the TCP port in use, the file
// not writable); the message is for the user.
class SerialLinkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Opens the host end `host` for the port named `port_name` ("COM1"); throws SerialLinkError.
std::unique_ptr<SerialLink> open_serial_link(const SerialHost& host, const std::string& port_name);

}  // namespace pc
