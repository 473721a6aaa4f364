/*
 * Turns textures into PNG bytes and back through libpng's simplified API, with 8-bit RGBA on the
 * memory side in both directions. Each function checks the dimensions before it touches or
 * allocates pixels, and reports failure by an empty optional plus a reason when the caller passed
 * a place for it.
 */
#include "platform/render/png_codec.h"

#include <png.h>

#include <cstring>

namespace platform {

namespace {

std::string Reason(const png_image& image) {
    return image.message[0] != '\0' ? std::string(image.message) : std::string("unreadable PNG");
}

}  // namespace

std::optional<std::string> EncodePng(const Texture& texture, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (texture.width <= 0 || texture.height <= 0 || texture.width > kMaxPngSide ||
        texture.height > kMaxPngSide)
        return fail("no picture to encode");
    // At the largest allowed size this is 4096 * 4096 * 4 = 67108864 bytes.
    const std::size_t bytes =
        static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height) * 4;
    // libpng gets only a pointer and reads as many bytes as the dimensions call for, so a short
    // vector would be read past its end. Extra bytes are ignored.
    if (texture.rgba.size() < bytes)
        return fail("the picture has fewer pixels than its size");

    png_image image;
    std::memset(&image, 0, sizeof image);
    // libpng refuses a png_image whose version field is not set to this; the other fields must
    // start at zero.
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(texture.width);
    image.height = static_cast<png_uint_32>(texture.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call measures, the second writes.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, texture.rgba.data(), 0, nullptr))
        return fail(Reason(image));
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, texture.rgba.data(), 0, nullptr))
        return fail(Reason(image));
    // The second call stores the number of bytes really written in size.
    out.resize(size);
    return out;
}

std::optional<Texture> DecodePng(std::string_view bytes, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Texture> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return fail(Reason(image));
    // The header alone has been read so far, so an oversized picture is turned away before memory
    // for its pixels is reserved.
    if (image.width == 0 || image.height == 0 || image.width > kMaxPngSide ||
        image.height > kMaxPngSide) {
        // A successful begin leaves read state allocated in the image; it must be released here
        // because png_image_finish_read is not reached.
        png_image_free(&image);
        return fail("picture too large");
    }
    image.format = PNG_FORMAT_RGBA;
    Texture t;
    t.width = static_cast<int>(image.width);
    t.height = static_cast<int>(image.height);
    // Needs the format set above: the macro derives 4 bytes a pixel from it. The row stride of 0
    // below means tightly packed rows, top row first.
    t.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, t.rgba.data(), 0, nullptr)) {
        const std::string why = Reason(image);
        png_image_free(&image);
        return fail(why);
    }
    // Differs from the 0 of a default Texture.
    t.version = 1;
    return t;
}

}  // namespace platform
