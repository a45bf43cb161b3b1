#include "frontend/testing/png_reader.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace frontend::testing {

namespace {

bool read_rows(png_structp png, png_infop info, FILE* file, pc::ScreenPicture& picture) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_read_info(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB || png_get_bit_depth(png, info) != 8) return false;
  picture.width = int(png_get_image_width(png, info));
  picture.height = int(png_get_image_height(png, info));
  picture.pixels.assign(size_t(picture.width) * size_t(picture.height), 0);
  std::vector<png_byte> row(size_t(picture.width) * 3);
  for (int y = 0; y < picture.height; ++y) {
    png_read_row(png, row.data(), nullptr);
    for (int x = 0; x < picture.width; ++x)
      picture.pixels[size_t(y) * size_t(picture.width) + size_t(x)] =
          uint32_t(row[size_t(x) * 3]) << 16 | uint32_t(row[size_t(x) * 3 + 1]) << 8 | row[size_t(x) * 3 + 2];
  }
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

pc::ScreenPicture read_png(const std::filesystem::path& path) {
  pc::ScreenPicture picture;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return picture;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || !read_rows(png, info, file, picture)) picture = {};
  png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
  std::fclose(file);
  return picture;
}

}  // namespace frontend::testing
