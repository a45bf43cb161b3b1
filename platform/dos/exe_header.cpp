#include "platform/dos/exe_header.h"

namespace pc::dos {
namespace {

constexpr size_t kHeaderFields = 0x1C;
constexpr size_t kPage = 512;

uint16_t word_at(std::span<const uint8_t> file, size_t at) { return uint16_t(file[at] | file[at + 1] << 8); }

}  // namespace

bool is_exe(std::span<const uint8_t> file) {
  return file.size() >= 2 && ((file[0] == 'M' && file[1] == 'Z') || (file[0] == 'Z' && file[1] == 'M'));
}

ExeParse parse_exe(std::span<const uint8_t> file) {
  ExeParse out;
  auto fail = [&](std::string why) {
    out.error = Error::kInvalidFormat;
    out.why = std::move(why);
    return out;
  };
  if (!is_exe(file)) return fail("no MZ signature");
  if (file.size() < kHeaderFields) return fail("the header is cut short");
  const uint16_t last_page = word_at(file, 0x02);
  const uint16_t pages = word_at(file, 0x04);
  const uint16_t relocation_count = word_at(file, 0x06);
  const size_t header = size_t(word_at(file, 0x08)) * 16;
  const uint16_t relocation_table = word_at(file, 0x18);
  if (last_page >= kPage) return fail("the size of the last page is over 511");
  // The image (header and module) as the header gives it; a last page of 0 is a full one.
  const size_t image = pages == 0 ? 0 : (size_t(pages) - (last_page ? 1 : 0)) * kPage + last_page;
  if (header < kHeaderFields) return fail("the header is smaller than its own fields");
  if (image < header) return fail("the header is larger than the image");
  if (image > file.size()) return fail("the file is shorter than its header says");
  if (size_t(relocation_table) + size_t(relocation_count) * 4 > header)
    return fail("the relocation table lies outside the header");

  ExeProgram& p = out.program;
  p.module = file.subspan(header, image - header);
  p.min_paragraphs = word_at(file, 0x0A);
  p.max_paragraphs = word_at(file, 0x0C);
  p.ss = word_at(file, 0x0E);
  p.sp = word_at(file, 0x10);
  p.ip = word_at(file, 0x14);
  p.cs = word_at(file, 0x16);
  if (p.module.empty()) return fail("the load module is empty");
  p.relocations.reserve(relocation_count);
  for (size_t i = 0; i < relocation_count; ++i) {
    const size_t at = relocation_table + i * 4;
    const ExeProgram::Relocation r{word_at(file, at + 2), word_at(file, at)};
    if (size_t(r.segment) * 16 + r.offset + 2 > p.module.size()) return fail("a relocation lies outside the program");
    p.relocations.push_back(r);
  }
  return out;
}

}  // namespace pc::dos
