// The one translation unit that holds the image reader and writer implementations.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>
#include <zlib.h>

#include <cstdlib>

namespace {
// PNG data deflated by zlib at its fastest level: a frame in a fraction of stb's own deflate
// time, for files a little larger.
unsigned char* DeflateFast(unsigned char* data, int length, int* outLength, int /*quality*/) {
    uLongf size = compressBound(static_cast<uLong>(length));
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (!out) return nullptr;
    if (compress2(out, &size, data, static_cast<uLong>(length), Z_BEST_SPEED) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outLength = static_cast<int>(size);
    return out;
}
}  // namespace
#define STBIW_ZLIB_COMPRESS DeflateFast
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {
// Every PNG row filtered by its difference to the row above: for our frames nearly as small as
// stb's per-row choice of filter, at a fraction of its time.
const bool g_PngFilterChosen = (stbi_write_force_png_filter = 2, true);
}  // namespace
