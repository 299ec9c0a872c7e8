/*
 * Moves RGB pictures to and from PNG files, through libpng in native builds and with stubs that
 * only report an error in the browser. The two native writers differ in how they open the file;
 * both then hand the stream to WriteTo, which encodes, flushes and closes it. WritePngNew also
 * removes what a failed write left behind. Failures come back as false with a message in error.
 */
#include "engine/render/Png.h"

#ifdef __EMSCRIPTEN__

namespace engine::render {

// The browser build has no libpng: pictures of the game there are the browser's own.
bool WritePng(const std::filesystem::path& file, const RgbImage&, std::string& error) {
  error = "cannot write " + file.string() + ": the browser build writes no PNG files";
  return false;
}

bool ReadPng(const std::filesystem::path& file, RgbImage&, std::string& error) {
  error = "cannot read " + file.string() + ": the browser build reads no PNG files";
  return false;
}

bool WritePngNew(const std::filesystem::path& file, const RgbImage&, bool& taken, std::string& error) {
  // False makes WritePhoto stop at its first name; true would send it through all the others.
  taken = false;
  error = "cannot write " + file.string() + ": the browser build writes no PNG files";
  return false;
}

}  // namespace engine::render

#else

#include <png.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine::render {

namespace {
struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
}  // namespace

namespace {
bool WriteTo(std::unique_ptr<FILE, FileCloser> f, const std::filesystem::path& file, const RgbImage& image,
             std::string& error);
}  // namespace

bool WritePng(const std::filesystem::path& file, const RgbImage& image, std::string& error) {
  std::unique_ptr<FILE, FileCloser> f(std::fopen(file.c_str(), "wb"));
  if (!f) {
    error = "cannot write " + file.string();
    return false;
  }
  return WriteTo(std::move(f), file, image, error);
}

bool WritePngNew(const std::filesystem::path& file, const RgbImage& image, bool& taken, std::string& error) {
  taken = false;
  // O_CREAT with O_EXCL makes the check and the creation one step, so no other process can put a
  // file there in between.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    taken = errno == EEXIST;
    error = "cannot write " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  // On success the stream owns fd and closes it; on failure fd must be closed by hand.
  std::unique_ptr<FILE, FileCloser> f(::fdopen(fd, "wb"));
  if (!f) {
    ::close(fd);
    error = "cannot write " + file.string();
    return false;
  }
  if (WriteTo(std::move(f), file, image, error)) return true;
  std::filesystem::remove(file);  // a half-written picture is no photo
  return false;
}

namespace {
bool WriteTo(std::unique_ptr<FILE, FileCloser> f, const std::filesystem::path& file, const RgbImage& image,
             std::string& error) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    error = "out of memory writing " + file.string();
    return false;
  }
  // libpng reports errors by jumping back here, which skips destructors: keep objects that need
  // one out of the code from here to the last libpng call. png and info are set before setjmp and
  // not changed until that call, so they still hold after a jump.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = "cannot write " + file.string();
    return false;
  }
  png_init_io(png, f.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  // Rows are packed without padding: at width 4, row 2 starts at byte 24. rgb must hold width *
  // height * 3 bytes.
  for (int y = 0; y < image.height; ++y)
    png_write_row(png, image.rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width) * 3);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered data may fail only when it is written out, and FileCloser drops the result of fclose,
  // so the flush is checked here.
  if (std::fflush(f.get()) != 0) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}
}  // namespace

bool ReadPng(const std::filesystem::path& file, RgbImage& image, std::string& error) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, file.c_str())) {
    error = "cannot read " + file.string() + ": " + img.message;
    return false;
  }
  // Must be set before PNG_IMAGE_SIZE, which works out the buffer size from it, here three bytes a
  // pixel.
  img.format = PNG_FORMAT_RGB;
  image.width = static_cast<int>(img.width);
  image.height = static_cast<int>(img.height);
  image.rgb.assign(PNG_IMAGE_SIZE(img), 0);
  // A row stride of 0 means tightly packed rows from the top. If this fails, image has already
  // taken the new size.
  if (!png_image_finish_read(&img, nullptr, image.rgb.data(), 0, nullptr)) {
    error = "cannot read " + file.string() + ": " + img.message;
    png_image_free(&img);
    return false;
  }
  return true;
}

}  // namespace engine::render

#endif
