/*
 * Gives each configured port a Uart on its own host link and joins the interrupt outputs of ports
 * that share an IRQ into one line to the interrupt controller.
 */
#include "platform/devices/serial_ports.h"

#include <string>

#include "platform/devices/pic.h"
#include "platform/devices/serial_host_links.h"

namespace pc {

SerialPorts::SerialPorts(Machine& machine) : machine_(machine) {
  for (unsigned i = 0; i < 4; ++i) {
    const std::optional<SerialHost>& host = machine.config().serial_ports[i];
    if (!host) continue;
    const int irq = kIrqs[i];
    ports_[i] = std::make_unique<Uart>(machine, kBases[i], irq, open_serial_link(*host, "COM" + std::to_string(i + 1)),
                                       [this, irq] { update_irq(irq); });
  }
}

bool SerialPorts::any() const {
  for (const auto& port : ports_)
    if (port) return true;
  return false;
}

bool SerialPorts::poll_hosts() {
  bool news = false;
  // Every port is polled even after one had news, or the later links would wait.
  for (const auto& port : ports_)
    if (port && port->poll_host()) news = true;
  return news;
}

void SerialPorts::update_irq(int irq) {
  bool up = false;
  for (unsigned i = 0; i < 4; ++i)
    if (ports_[i] && kIrqs[i] == irq && ports_[i]->interrupt_output()) up = true;
  // IRQ 3 is entry 0 and IRQ 4 entry 1; the controller hears only of changes.
  bool& raised = raised_[irq - 3];
  if (up == raised) return;
  raised = up;
  if (up)
    machine_.pic().raise_irq(unsigned(irq));
  else
    machine_.pic().lower_irq(unsigned(irq));
}

}  // namespace pc
