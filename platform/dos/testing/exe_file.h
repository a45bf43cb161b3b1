// Small MZ executables for the tests, written from their fields.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc::dos::testing {

struct ExeFields {
  std::vector<uint8_t> module;
  std::vector<std::pair<uint16_t, uint16_t>> relocations;  // segment, offset in the module
  uint16_t min_paragraphs = 0x10, max_paragraphs = 0x20;
  uint16_t ss = 0, sp = 0x100, cs = 0, ip = 0;
};

// A header of two paragraphs (the fields, then the relocation table from 1Ch) and the module.
inline std::string exe_file(const ExeFields& f) {
  std::vector<uint8_t> out(0x20, 0);
  auto put = [&](size_t at, uint16_t v) {
    out[at] = uint8_t(v);
    out[at + 1] = uint8_t(v >> 8);
  };
  const size_t header_paragraphs = (0x1C + f.relocations.size() * 4 + 15) / 16;
  out.resize(header_paragraphs * 16, 0);
  const size_t image = out.size() + f.module.size();
  out[0] = 'M', out[1] = 'Z';
  put(0x02, uint16_t(image % 512));
  put(0x04, uint16_t((image + 511) / 512));
  put(0x06, uint16_t(f.relocations.size()));
  put(0x08, uint16_t(header_paragraphs));
  put(0x0A, f.min_paragraphs);
  put(0x0C, f.max_paragraphs);
  put(0x0E, f.ss), put(0x10, f.sp), put(0x14, f.ip), put(0x16, f.cs);
  put(0x18, 0x1C);
  for (size_t i = 0; i < f.relocations.size(); ++i) {
    put(0x1C + i * 4, f.relocations[i].second);
    put(0x1E + i * 4, f.relocations[i].first);
  }
  out.insert(out.end(), f.module.begin(), f.module.end());
  return std::string(out.begin(), out.end());
}

}  // namespace pc::dos::testing
