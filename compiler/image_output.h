// The compiled image after pass 2 and the fix-ups: the StartupFields, the run-time
// library copied from the development system's own copy, the memory check, and then,
// as the CompileMode says, nothing more (a check), a .COM or .CHN file written through
// the Workspace's file number 1, or a run in memory through the image's hosted start.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "compiler/compilation.h"

namespace torvik::compiler {

enum class ImageOutcome : std::uint8_t {
  kChecked,    // neither runAfter nor toDisk: the image stays in the output segment
  kWritten,    // the file was written
  kRan,        // the program ran and has ended
  kNotOutput,  // errors were listed (errorSeen): nothing written, nothing run
  kFileError,  // the file could not be created or written; the message has been shown
};

// Completes the image in the output segment and checks, writes or runs it. A program
// that is to run but does not fit below the BIOS memory size throws "Out Of Memory"
// before anything runs. In the one-step compile (listErrors + toDisk) it prints
// "Saving " and the file's name first.
ImageOutcome complete_image(Compilation& c);

// The output file's name: the extension after the last "." of the file part is replaced,
// or one is appended: .COM (WOM in front-end mode) for a stand-alone program, else .CHN.
std::string output_file_name(std::string_view name, bool com_file, bool front_end_mode);

// The sizes an image records in its StartupFields.
struct ImageSizes {
  std::uint16_t code_end = 0;          // CodePointer when pass 2 ended
  std::uint16_t main_entry = 0;
  std::uint16_t low_data_size = 0;     // the integer allocation mark, bytes
  std::uint16_t float_area_size = 0;   // bytes
  std::uint16_t string_area_size = 0;  // bytes
  std::uint16_t array_area_paragraphs = 0;
  std::uint8_t file_buffers = 4;
  std::uint16_t code_paragraphs() const { return std::uint16_t((code_end + 15u) / 16u); }
  // Paragraphs from the data segment to the stack segment.
  std::uint32_t data_paragraphs() const;
};

// The sizes the compilation has reached: CodePointer, MainEntry and the allocation marks.
ImageSizes image_sizes(const Compilation& c);

// The free kilobytes above a program of those sizes in the output segment, as the memory
// check counts them (0 when it would not fit).
std::uint16_t free_kilobytes(Compilation& c);

// A chain file's 20-byte header.
std::array<std::uint8_t, 20> chain_header(const ImageSizes& sizes);

// The memory check of a program that is to run in memory: from the image segment and its
// stack, each area added in turn must stay below the BIOS memory size (kilobytes).
// Returns the kilobytes left, or nothing when the program does not fit.
std::optional<std::uint16_t> memory_left(std::uint16_t image_segment, const ImageSizes& sizes,
                                         std::uint16_t bios_kilobytes);

}  // namespace torvik::compiler
