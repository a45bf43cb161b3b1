/*
 * Refuses each file operation without looking at its arguments or touching any state, so the order
 * of calls makes no difference to the results.
 */
#include "workspace/workspace_files.h"

namespace torvik::workspace {

bool WorkspaceFiles::open_for_reading(std::string_view) { return false; }
bool WorkspaceFiles::create(std::string_view) { return false; }
// An empty optional stays distinct from a byte of value 0.
std::optional<std::uint8_t> WorkspaceFiles::read_byte() { return std::nullopt; }
std::optional<std::uint16_t> WorkspaceFiles::read_block(std::uint16_t, std::uint16_t) { return std::nullopt; }
bool WorkspaceFiles::seek(std::uint32_t) { return false; }
bool WorkspaceFiles::write_block(std::uint16_t, std::uint16_t) { return false; }
bool WorkspaceFiles::write_text(std::string_view) { return false; }
bool WorkspaceFiles::close() { return false; }
// The text is empty even after a failed call, so only the return values above signal failure.
std::string WorkspaceFiles::error_text() { return {}; }
std::string WorkspaceFiles::message_for(std::uint8_t) { return {}; }

}  // namespace torvik::workspace
