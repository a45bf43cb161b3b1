#include "frontend/png_file.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace frontend {

namespace {

// The libpng calls, apart so that its error jump leaves no C++ object half made.
bool write_rows(png_structp png, png_infop info, FILE* file, const pc::ScreenPicture& picture,
                std::vector<png_byte>& row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t pixel = picture.at(x, y);
      row[size_t(x) * 3] = png_byte(pixel >> 16);
      row[size_t(x) * 3 + 1] = png_byte(pixel >> 8);
      row[size_t(x) * 3 + 2] = png_byte(pixel);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::string write_png(const std::filesystem::path& path, const pc::ScreenPicture& picture) {
  const std::string failed = "cannot write " + path.string();
  if (picture.width <= 0 || picture.height <= 0) return failed + ": the screen shows no picture";
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return failed;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_byte> row(size_t(picture.width) * 3);
  bool written = png && info && write_rows(png, info, file, picture, row);
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  if (std::fclose(file) != 0) written = false;
  return written ? "" : failed;
}

}  // namespace frontend
