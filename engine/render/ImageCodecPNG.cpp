// PNG decode and encode with libpng, from and to memory. libpng reports errors by
// longjmp, so every libpng call sits in a function whose locals survive the jump
// (declared before setjmp, never constructed after it).
#include <png.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/ImageCodecs.h"

namespace eng {
namespace codec {
namespace {

// Read position over bytes the caller owns. offset never passes size, which keeps the subtraction
// in readFromMemory from wrapping.
struct ReadCursor {
    const uint8_t* data;
    size_t size;
    size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* cur = static_cast<ReadCursor*>(png_get_io_ptr(png));
    // Comparing with what is left avoids overflow in offset + length: at offset 90 of 100, a
    // request for 20 exceeds 10 and fails. png_error does not return, so the copy below is never
    // reached.
    if (length > cur->size - cur->offset) png_error(png, "truncated data");
    std::memcpy(out, cur->data + cur->offset, length);
    cur->offset += length;
}

// The io pointer is encodePNG's output vector, which grows with each piece libpng hands over.
void writeToVector(png_structp png, png_bytep in, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), in, in + length);
}

// Memory needs no flushing, but a null callback would make libpng fall back to its default, which
// treats the io pointer as a FILE.
void flushNothing(png_structp) {}

void warnQuietly(png_structp, png_const_charp) {}

// libpng requires an error handler not to return. The jump lands in the setjmp branch of decodePNG
// or encodePNG, whichever is running, and that branch frees the libpng structs.
void reportError(png_structp png, png_const_charp message) {
    ENG_LOGW("Image", "PNG decode failed: %s", message);
    png_longjmp(png, 1);
}

}  // namespace

// The size test comes first so that png_sig_cmp never reads past a short buffer; it returns 0 on a
// match.
bool looksLikePNG(const uint8_t* data, size_t size) { return size >= 8 && png_sig_cmp(data, 0, 8) == 0; }

bool pngSize(const uint8_t* data, size_t size, int& width, int& height) {
    // The signature, then the IHDR chunk: its length, its type, width and height big-endian.
    constexpr size_t kHeaderEnd = 24;
    // The chunk type sits at 12, after 8 signature bytes and 4 length bytes. Width follows at 16
    // and height at 20, so 24 bytes are enough.
    if (size < kHeaderEnd || !looksLikePNG(data, size) || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    auto word = [data](size_t at) {
        // Each byte is widened before shifting, since 0x80 << 24 would not fit an int. Bytes 00 00
        // 02 80 give 2 * 256 + 128 = 640.
        return (uint32_t{data[at]} << 24) | (uint32_t{data[at + 1]} << 16) | (uint32_t{data[at + 2]} << 8) |
               data[at + 3];
    };
    const uint32_t w = word(16), h = word(20);
    // Compared while still unsigned, because a huge value could turn negative once cast to int and
    // slip under the limit.
    if (w == 0 || h == 0 || w > static_cast<uint32_t>(kMaxImageEdge) || h > static_cast<uint32_t>(kMaxImageEdge))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool decodePNG(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint8_t>& rgba) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, reportError, warnQuietly);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    ReadCursor cursor{data, size, 0};
    std::vector<png_bytep> rows;
    // Errors raised by the calls below resume here. cursor and rows already exist at this point,
    // so the jump skips no destructors, and rgba is emptied so no half-decoded rows remain.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        rgba.clear();
        return false;
    }
    png_set_read_fn(png, &cursor, readFromMemory);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    // The header's size is checked before it decides the allocation below.
    if (w == 0 || h == 0 || w > static_cast<png_uint_32>(kMaxImageEdge) ||
        h > static_cast<png_uint_32>(kMaxImageEdge)) {
        ENG_LOGW("Image", "PNG has an unusable size %ux%u", static_cast<unsigned>(w), static_cast<unsigned>(h));
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    int colorType = png_get_color_type(png, info);
    int bitDepth = png_get_bit_depth(png, info);
    // From here on the transforms bring each colour type to 8-bit RGBA. A 2-bit grey image without
    // tRNS, for example, is expanded to 8 bits, tripled to RGB and then given a filler byte.
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Only images with neither an alpha channel nor tRNS need the opaque fourth byte; the others
    // already get theirs from the file.
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Applies the requested transforms to info, so png_get_rowbytes below reports the output row
    // size, not the stored one.
    png_read_update_info(png, info);
    // libpng writes whole rows through bare pointers, so the row size must match the buffer
    // exactly: 10 pixels must report 40 bytes.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) {
        ENG_LOGW("Image", "PNG row layout not convertible to RGBA");
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    rows.resize(h);
    // These pointers aim into rgba, which must not be resized until reading ends.
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = rgba.data() + static_cast<size_t>(y) * w * 4;
    png_read_image(png, rows.data());
    // Reads on to the end of the file, so data cut off after the last pixel still fails the whole
    // decode.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Returns an empty vector on failure. The sizes and the buffer are not checked here;
// Image::encodePNG turns empty images away first.
std::vector<uint8_t> encodePNG(int width, int height, const uint8_t* rgba) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, reportError, warnQuietly);
    if (!png) return out;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        out.clear();
        return out;
    }
    png_set_write_fn(png, &out, writeToVector, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // libpng's row type is not const, hence the cast; writing only reads the pixels.
    for (int y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(rgba + static_cast<size_t>(y) * width * 4);
    // libpng keeps the pointer to rows without copying the array, so it must outlive
    // png_write_png.
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace codec
}  // namespace eng
