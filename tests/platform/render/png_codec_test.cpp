// PNG pictures made at run time: what is encoded decodes to the same pixels; bytes that are no
// PNG, are cut short or name a huge picture give nothing.

#include "platform/render/png_codec.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

Texture Gradient(int w, int h) {
    Texture t;
    t.width = w;
    t.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.rgba.insert(t.rgba.end(),
                          {static_cast<std::uint8_t>(x * 9), static_cast<std::uint8_t>(y * 7),
                           static_cast<std::uint8_t>((x + y) % 256),
                           static_cast<std::uint8_t>(x % 2 ? 128 : 255)});
    return t;
}

TEST(PngCodec, EncodedPicturesDecodeToTheSamePixels) {
    for (const auto& [w, h] : {std::pair{1, 1}, {7, 3}, {28, 28}}) {
        const Texture t = Gradient(w, h);
        const auto png = EncodePng(t);
        ASSERT_TRUE(png) << w << "x" << h;
        EXPECT_EQ(png->substr(1, 3), "PNG");
        const auto back = DecodePng(*png);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->width, w);
        EXPECT_EQ(back->height, h);
        EXPECT_EQ(back->rgba, t.rgba);
    }
}

TEST(PngCodec, WhatIsNoWholePictureGivesNothing) {
    const std::string png = *EncodePng(Gradient(16, 16));
    // A header that claims 100000 x 100000 pixels (the IHDR's width and height, checksum left
    // wrong: the size is refused before it matters).
    std::string huge = png;
    huge.replace(16, 8, std::string("\x00\x01\x86\xa0\x00\x01\x86\xa0", 8));
    const std::string cases[] = {"", "not a picture", png.substr(0, 40),
                                 png.substr(0, png.size() - 20), huge};
    for (const std::string& bytes : cases) {
        std::string why;
        EXPECT_FALSE(DecodePng(bytes, &why)) << bytes.size() << " bytes";
        EXPECT_FALSE(why.empty());
    }
    Texture empty;
    EXPECT_FALSE(EncodePng(empty));
    Texture short_ = Gradient(4, 4);
    short_.rgba.resize(10);
    EXPECT_FALSE(EncodePng(short_));
}

}  // namespace
}  // namespace platform
