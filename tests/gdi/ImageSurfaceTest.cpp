/*
 * Draws on small in-memory surfaces and reads back pixels, size, resolution, the printing flag and
 * the saved PNG.
 */
#include "GdiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

TEST(ImageSurface, StartsWhiteAndReportsItsSize) {
    CImageSurface s(40, 30, 100, true);
    EXPECT_EQ(s.Width(), 40);
    EXPECT_EQ(s.Height(), 30);
    EXPECT_EQ(s.Pixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(s.Pixel(39, 29), RGB(255, 255, 255));
    // Valid x runs from 0 to 39 and y from 0 to 29; one step outside gives the invalid colour
    // instead of a read beyond the picture.
    EXPECT_EQ(s.Pixel(40, 0), CImageSurface::CLR_INVALID);
    EXPECT_EQ(s.Pixel(0, -1), CImageSurface::CLR_INVALID);
    EXPECT_TRUE(s.DC()->IsPrinting());
    EXPECT_EQ(s.DC()->DpiX(), 100);
    EXPECT_FALSE(CImageSurface(4, 4, 96).DC()->IsPrinting());
}

TEST(ImageSurface, PixelGivesTheDrawnColourAsColorref) {
    CImageSurface s(20, 20, 100);
    CPen pen(PS_SOLID, 0, RGB(10, 20, 30));
    s.DC()->SelectObject(&pen);
    s.DC()->MoveTo(2, 7);
    s.DC()->LineTo(12, 7);
    EXPECT_EQ(s.Pixel(5, 7), RGB(10, 20, 30));
}

TEST(ImageSurface, SavesAPngFile) {
    CImageSurface s(16, 8, 100);
    s.DC()->MoveTo(0, 3);
    s.DC()->LineTo(15, 3);
    const std::string path = std::string(ZADAVIVI_BINARY_DIR) + "/image_surface_test.png";
    // A file left by an earlier run could otherwise satisfy the header check below.
    std::remove(path.c_str());
    ASSERT_TRUE(s.SavePng(path));
    std::ifstream in(path, std::ios::binary);
    std::string head(8, '\0');
    in.read(head.data(), 8);
    // The explicit length compares all eight signature bytes.
    EXPECT_EQ(head, std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_FALSE(s.SavePng("/nonexistent-dir/x.png"));
}
