// The file commands over a real drive C: a scratch host folder, the development system
// loaded into an emulated PC, its data segment with an empty program.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/testing/temp_folder.h"
#include "program/lister.h"
#include "program/source_files.h"

namespace torvik::program::testing {

class SourceFilesFixture : public ::testing::Test {
 protected:
  SourceFilesFixture() {
    EXPECT_EQ(load_error_, "");
    workspace::WorkspaceData data = pc_.data();
    data.set(workspace::var::textLimit, std::uint16_t(0xFFFF));
    data.set(workspace::var::messageNumber, workspace::message::kNoProblem);
    text_.new_program();
  }

  workspace::WorkspaceData data() { return pc_.data(); }
  std::uint16_t message_number() { return data().get(workspace::var::messageNumber); }
  std::string shown_text() { return data().counted_string(runtime::state::secondStringBuffer); }
  std::string file_name() { return data().name(workspace::var::fileName); }

  // The program as the Editor shows it: every line listed with its number.
  std::vector<std::string> listing() const {
    std::vector<std::string> lines;
    for (std::uint16_t p = text_.first(); !text_.is_end(p); p = *text_.next(p))
      lines.push_back(list_line(text_.record(p)).text);
    return lines;
  }
  // The program's records as they lie in memory, from the first up to the end record.
  std::string records() const {
    std::string bytes;
    for (std::uint16_t p = text_.first(); !text_.is_end(p); p = *text_.next(p)) {
      const auto record = text_.record(p);
      bytes.append(record.begin(), record.end());
    }
    return bytes;
  }

  pc::dos::TempFolder drive_;
  pc::Machine machine_{{.virtual_time = true, .drive_c = drive_.path()}};
  workspace::WorkspacePc pc_;
  std::string load_error_ = pc_.load(machine_, {}, [] {}, [] {});
  int bells_ = 0;
  ProgramText text_{pc_.data(), 0x8000, [this] { ++bells_; }};
  SourceFiles files_{pc_, text_};
};

}  // namespace torvik::program::testing
