// The video adapters of the emulated PC and their BIOS (interrupt 10h), chosen by
// MachineConfig: VGA with a VESA BIOS, EGA, CGA, MCGA, MDA, Hercules, or a VGA with a
// second, monochrome display.
//
// Video owns the memory from A0000h to C7FFFh (video memory and the option ROM) and
// the video fields of the BIOS data area, including bits 4-5 of the equipment word.
// Text memory is plain RAM, so programs that print are not slowed by the adapter.
//
// Beside a VGA, the monochrome display takes mode 7 (and bits 4-5 of the equipment
// word become 11b, as MODE MONO leaves them); every other mode goes to the VGA (10b).
// The active display is the one the front ends show.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/devices/video/screen_picture.h"
#include "platform/devices/video/text_screen.h"

namespace pc {

class Machine;
class VideoCard;
class VideoBios;

class Video {
 public:
  explicit Video(Machine& machine);
  ~Video();
  Video(const Video&) = delete;
  Video& operator=(const Video&) = delete;

  // The visible text page as a front end shows it: the active display's page that the
  // CRT controller's start address selects, with its cursor.
  TextScreen text_screen() const;
  // The visible page's character and attribute bytes as they lie in video memory
  // (columns * rows * 2 bytes); empty in graphics modes.
  std::vector<uint8_t> raw_text_page() const;
  // The active display's picture now (the blink phases follow machine time), or at
  // refresh number `frame`.
  ScreenPicture picture() const;
  ScreenPicture picture_at(uint64_t frame) const;
  // Into `out`, all that the picture at refresh `frame` is made from, so that a front
  // end need make the picture again only when it differs: the card's registers and its
  // count of memory changes, the visible text page with the cursor, or the RAM of the
  // graphics window, and the blink phase where something blinks. Far cheaper than the
  // picture.
  void picture_inputs(std::vector<uint8_t>& out) const;
  void picture_inputs_at(uint64_t frame, std::vector<uint8_t>& out) const;

  VideoCard& card() { return *card_; }
  VideoBios& bios() { return *bios_; }

 private:
  struct VisiblePage {
    uint32_t window_base, window_size, start_offset;
    int columns, rows;
  };
  bool showing_text() const;
  VisiblePage visible_page() const;

  Machine& machine_;
  std::unique_ptr<VideoCard> card_;
  std::unique_ptr<VideoBios> bios_;
};

}  // namespace pc
