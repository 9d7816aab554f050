// JPEG decode and encode with libjpeg, from and to memory. libjpeg's default error
// handler calls exit(); ours logs the library's message and longjmps back into the
// function that made the call, which then cleans up and reports failure.
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <csetjmp>
#include <jpeglib.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/render/ImageCodecs.h"

namespace eng {
namespace codec {
namespace {

// Converts between JPEG bytes and RGBA pixels one scanline at a time, through a three-byte RGB row
// because JPEG has no alpha. Both directions install the same error handlers and arm setjmp before
// creating the codec object, so a fatal error lands in that function's cleanup branch. Decoding
// fills in opaque alpha, and encoding skips the alpha byte.
struct ErrorJump {
    // Must stay the first member: onJpegError casts libjpeg's pointer to this base back to the
    // whole struct to reach the jump buffer.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void onJpegError(j_common_ptr cinfo) {
    char message[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, message);
    ENG_LOGW("Image", "JPEG codec failed: %s", message);
    // libjpeg does not expect error_exit to return, so control has to leave by the jump.
    std::longjmp(reinterpret_cast<ErrorJump*>(cinfo->err)->jump, 1);
}

void onJpegMessage(j_common_ptr) {}  // corrupt-data warnings: the decode result decides

}  // namespace

bool looksLikeJPEG(const uint8_t* data, size_t size) {
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool decodeJPEG(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint8_t>& rgba) {
    jpeg_decompress_struct cinfo;
    ErrorJump err;
    std::vector<uint8_t> row;
    // jpeg_std_error fills in the whole handler table, so the overrides come after it. The table
    // must be in place before jpeg_create_decompress, which can itself report an error.
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = onJpegError;
    err.base.output_message = onJpegMessage;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        rgba.clear();
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
        ENG_LOGW("Image", "JPEG header unreadable");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // The file's colour space is known once the header is read. libjpeg has no conversion from
    // these two to RGB, so they are turned away before decompression starts.
    if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK) {
        ENG_LOGW("Image", "JPEG in CMYK is not supported");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Set after the header, which chooses a default, and before the start, which fixes the output
    // format. Greyscale files are expanded to three components too.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    int w = static_cast<int>(cinfo.output_width), h = static_cast<int>(cinfo.output_height);
    if (w <= 0 || h <= 0 || w > kMaxImageEdge || h > kMaxImageEdge || cinfo.output_components != 3) {
        ENG_LOGW("Image", "JPEG has an unusable size %dx%d", w, h);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // The loop below writes just the three colour bytes, so this fill is what makes alpha 255.
    rgba.assign(static_cast<size_t>(w) * h * 4, 0xFF);
    row.resize(static_cast<size_t>(w) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rowPtr = row.data();
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        size_t y = cinfo.output_scanline;
        if (jpeg_read_scanlines(&cinfo, &rowPtr, 1) != 1) break;
        uint8_t* dst = rgba.data() + y * w * 4;
        for (int x = 0; x < w; ++x) {
            dst[x * 4 + 0] = row[x * 3 + 0];
            dst[x * 4 + 1] = row[x * 3 + 1];
            dst[x * 4 + 2] = row[x * 3 + 2];
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    width = w;
    height = h;
    return true;
}

std::vector<uint8_t> encodeJPEG(int width, int height, const uint8_t* rgba, int quality) {
    std::vector<uint8_t> out;
    jpeg_compress_struct cinfo;
    ErrorJump err;
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    unsigned char* buffer = nullptr;
    unsigned long bufferSize = 0;
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = onJpegError;
    err.base.output_message = onJpegMessage;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&cinfo);
    // libjpeg allocates and grows this buffer with malloc, and the caller must free it.
    jpeg_mem_dest(&cinfo, &buffer, &bufferSize);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; they also set a quality, so
    // ours follows.
    jpeg_set_defaults(&cinfo);
    // Out-of-range values are clamped: 0 becomes 1 and 150 becomes 100.
    jpeg_set_quality(&cinfo, quality < 1 ? 1 : (quality > 100 ? 100 : quality), TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint8_t* src = rgba + static_cast<size_t>(cinfo.next_scanline) * width * 4;
        for (int x = 0; x < width; ++x) {
            row[x * 3 + 0] = src[x * 4 + 0];
            row[x * 3 + 1] = src[x * 4 + 1];
            row[x * 3 + 2] = src[x * 4 + 2];
        }
        JSAMPROW rowPtr = row.data();
        jpeg_write_scanlines(&cinfo, &rowPtr, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The buffer pointer and size are final only after jpeg_finish_compress, so the copy waits for
    // it.
    out.assign(buffer, buffer + bufferSize);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

}  // namespace codec
}  // namespace eng
