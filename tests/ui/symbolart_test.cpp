/*
 * Tests SymbolArt's icon sheets, its cached icons and overlays, and its painting. Identity of
 * returned references shows caching: equal addresses mean one stored pixmap. OpaquePixels counts
 * pixels with any alpha. SameImage converts both pixmaps to ARGB32 first, so only content is
 * compared.
 */
#include "resources/symbolart.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace vuzeve {
namespace {

int OpaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += qAlpha(image.pixel(x, y)) > 0;
        }
    }
    return count;
}

bool SameImage(const QPixmap& a, const QPixmap& b) {
    return a.toImage().convertToFormat(QImage::Format_ARGB32) ==
           b.toImage().convertToFormat(QImage::Format_ARGB32);
}

class SymbolSheets : public ::testing::TestWithParam<int> {};

// No symbol may ever be blank, and the background around the drawing stays transparent.
TEST_P(SymbolSheets, EveryIconIsDrawnOnATransparentBackground) {
    const int size = GetParam();
    for (bool alternate : {false, true}) {
        const QImage sheet = SymbolArt::Sheet(alternate, size);
        // One square per code from 33 to 126, 94 in all.
        ASSERT_EQ(sheet.size(), QSize(94 * size, size));
        for (int i = 0; i < SymbolArt::kIcons; ++i) {
            const QImage icon = sheet.copy(i * size, 0, size, size);
            const int opaque = OpaquePixels(icon);
            // At 16 pixels an icon needs more than 25 of its 256 pixels drawn, and fewer than all
            // 256. The message names the symbol as table character then code.
            EXPECT_GT(opaque, size * size / 10)
                << (alternate ? '\\' : '/') << static_cast<char>(33 + i);
            EXPECT_LT(opaque, size * size) << (alternate ? '\\' : '/') << static_cast<char>(33 + i);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SymbolSheets, ::testing::Values(16, 32));

TEST(SymbolArt, IconsAreCachedAndCutFromTheSheets) {
    const QPixmap& car = SymbolArt::Icon('/', '>');
    // A second call returns the same cached object.
    EXPECT_EQ(&car, &SymbolArt::Icon('/', '>'));
    EXPECT_EQ(car.size(), QSize(16, 16));
    EXPECT_TRUE(SameImage(
        car, QPixmap::fromImage(SymbolArt::Sheet(false, 16).copy(('>' - 33) * 16, 0, 16, 16))));
    // Every table identifier but "/" selects the alternate table.
    EXPECT_EQ(&SymbolArt::Icon('\\', '>'), &SymbolArt::Icon('I', '>'));
    EXPECT_NE(&SymbolArt::Icon('\\', '>'), &car);
    EXPECT_FALSE(SameImage(SymbolArt::Icon('\\', '#'), SymbolArt::Icon('\\', '&')));

    const QPixmap& sharp = SymbolArt::Icon('/', '>', 2.0);
    // Ratios 2.0 and 1.5 share one cached 32-pixel pixmap. It still lays out at 16 logical pixels.
    EXPECT_EQ(&sharp, &SymbolArt::Icon('/', '>', 1.5));
    EXPECT_EQ(sharp.size(), QSize(32, 32));
    EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(16, 16));
}

TEST(SymbolArt, CodesOutsideTheTablesStillShowSomething) {
    // Codes outside 33..126, negatives included, still give a visible icon. The 'S' overlay is not
    // applied to them: the very object for table '/' comes back.
    for (int code : {0, 32, 127, 255, -5}) {
        const QPixmap& icon = SymbolArt::Icon('/', code);
        ASSERT_FALSE(icon.isNull());
        EXPECT_GT(OpaquePixels(icon.toImage()), 20);
        EXPECT_EQ(&icon, &SymbolArt::IconWithOverlay('S', code));
    }
}

struct OverlayCase {
    const char* name;
    int tableChar;
    // The overlay character OverlayChar should give for tableChar.
    char overlay;  // 0: none
};

class SymbolOverlay : public ::testing::TestWithParam<OverlayCase> {};

TEST_P(SymbolOverlay, IsDrawnOnlyForLettersAndDigits) {
    const OverlayCase& c = GetParam();
    EXPECT_EQ(SymbolArt::OverlayChar(c.tableChar), c.overlay);
    const QPixmap& plain = SymbolArt::Icon(c.tableChar, '&');
    const QPixmap& overlaid = SymbolArt::IconWithOverlay(c.tableChar, '&');
    EXPECT_EQ(&overlaid, &SymbolArt::IconWithOverlay(c.tableChar, '&'));
    // An overlay changes the image but not its size. Without one, IconWithOverlay returns the
    // plain icon itself.
    if (c.overlay) {
        EXPECT_FALSE(SameImage(plain, overlaid));
        EXPECT_EQ(overlaid.size(), plain.size());
    } else {
        EXPECT_EQ(&overlaid, &plain);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SymbolOverlay,
                         ::testing::Values(OverlayCase{"Letter", 'I', 'I'},
                                           OverlayCase{"Digit", '1', '1'},
                                           OverlayCase{"CompressedDigit", 'c', '2'},
                                           OverlayCase{"AlternateTable", '\\', 0},
                                           OverlayCase{"PrimaryTable", '/', 0},
                                           OverlayCase{"Punctuation", '*', 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SymbolArt, DifferentOverlaysDiffer) {
    EXPECT_FALSE(
        SameImage(SymbolArt::IconWithOverlay('I', '&'), SymbolArt::IconWithOverlay('R', '&')));
    // At ratio 2.0 the overlaid icon still differs from the plain one.
    EXPECT_FALSE(
        SameImage(SymbolArt::IconWithOverlay('I', '&', 2.0), SymbolArt::Icon('I', '&', 2.0)));
}

TEST(SymbolArt, PaintsAtAnySize) {
    QImage canvas(64, 64, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        SymbolArt::Paint(painter, QRectF(0, 0, 64, 64), '\\', '&');
    }
    // Drawn into a 64-pixel square, more than a third of it (1365 pixels) must be opaque.
    EXPECT_GT(OpaquePixels(canvas), 64 * 64 / 3);
}

}  // namespace
}  // namespace vuzeve
