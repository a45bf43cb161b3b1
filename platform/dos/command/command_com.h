// The command interpreter's program file, assembled from COMMAND.ASM by the build. DOS
// serves it as Z:\COMMAND.COM (see platform/dos/README.md).
#pragma once

#include <cstdint>
#include <span>

namespace pc::dos {

std::span<const uint8_t> command_com();

}  // namespace pc::dos
