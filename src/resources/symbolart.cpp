/*
 * Draws icons for the symbol codes of two symbol tables. FindLook picks a glyph, colour and
 * optional label from the primary or alternate look table, and PaintOnGrid draws that look with
 * DrawSymbolGlyph on a 16 x 16 grid scaled to any box. Sheet paints every code from kFirstCode
 * into one row, and Build cuts that row into per-code pixmaps. Icon and IconWithOverlay return
 * references into a cache kept per pixel density and table, with overlay characters drawn on top
 * and cached separately. The cache is created on first use and released when the application shuts
 * down.
 */
#include "resources/symbolart.h"

#include <QCoreApplication>
#include <QPainter>
#include <array>
#include <map>
#include <memory>

#include "resources/symbolglyphs.h"

namespace vuzeve {

using namespace symbolcolour;

namespace {

// Every drawing below works on a 16 x 16 grid; the painter scales it to the icon size.
//
// The symbols real traffic uses most (data/traffic/aprs-is-sample.txt, counted by
// tools/symbol-census/symbol-census.py) each have a drawing of their own; the top 50:
//   \& 376 gateway    /' 185 small plane  /_ 158 weather   /- 103 house     \# 100 digi
//   /# 83 digi        /I 76 TCP/IP        \^ 51 aircraft   /& 50 HF gateway /^ 32 large plane
//   /r 16 antenna     /y 12 yagi house    /o 10 EOC        /g 8 glider      \- 6 house (HF)
//   /` 6 dish         /x 5 X-APRS         \a 5 ARES box    \c 4 civil def.  \n 4 triangle
//   /+ 3 red cross    \h 3 ham store      \0 2 circle      /n 2 node        /h 2 hospital
//   \z 1 shelter      \V 1 VORTAC         \W 1 NWS site    /l 1 laptop      \R 1 restaurant
//   \_ 1 WX digi      /? 1 file server    \P 1 parking     /E 1 eyeball     /q 1 grid square
//   \< 1 advisory     /" 1 (undefined)    /W 1 NWS site    /% 1 DX cluster  \K 1 Kenwood
//   /m 1 Mic-E rptr   \g 1 gale flags     // 1 dot         \C 1 coastguard  /X 1 helicopter
//   /z 1 (undefined)  (only 46 different symbols occur in the sample)
// Vehicles, vessels, aircraft, people and emergency services get drawings too. Every other
// code is a coloured shape with its character: a rounded square on the primary table, a disc
// on the alternate one.
struct Look {
    // Compared with the int code the caller passes.
    char code;
    SymbolGlyph glyph;
    // Passed to QColor::fromRgb; FindLook gives 0 for an unlisted code.
    QRgb colour;
    const char* text;  // a short label some glyphs carry
};

// FindLook searches this table with a linear scan, so a code missing here takes the fallback
// glyph.
constexpr Look kPrimaryLooks[] = {
    {'!', SymbolGlyph::Shield, kBlue, nullptr},      {'#', SymbolGlyph::Star, kGreen, nullptr},
    {'%', SymbolGlyph::Badge, kDarkGreen, "DX"},     {'&', SymbolGlyph::Diamond, kBlack, "HF"},
    {'\'', SymbolGlyph::SmallPlane, kRed, nullptr},  {'(', SymbolGlyph::Dish, kGrey, nullptr},
    {'+', SymbolGlyph::RedCross, kRed, nullptr},     {'-', SymbolGlyph::House, kYellow, nullptr},
    {'.', SymbolGlyph::XMark, kRed, nullptr},        {'/', SymbolGlyph::Dot, kRed, nullptr},
    {'0', SymbolGlyph::Circle, kWhite, "0"},         {'1', SymbolGlyph::Circle, kWhite, "1"},
    {'2', SymbolGlyph::Circle, kWhite, "2"},         {'3', SymbolGlyph::Circle, kWhite, "3"},
    {'4', SymbolGlyph::Circle, kWhite, "4"},         {'5', SymbolGlyph::Circle, kWhite, "5"},
    {'6', SymbolGlyph::Circle, kWhite, "6"},         {'7', SymbolGlyph::Circle, kWhite, "7"},
    {'8', SymbolGlyph::Circle, kWhite, "8"},         {'9', SymbolGlyph::Circle, kWhite, "9"},
    {':', SymbolGlyph::Flame, kOrange, nullptr},     {';', SymbolGlyph::Tent, kOrange, nullptr},
    {'<', SymbolGlyph::Motorcycle, kRed, nullptr},   {'=', SymbolGlyph::Train, kBlack, nullptr},
    {'>', SymbolGlyph::Car, kRed, nullptr},          {'?', SymbolGlyph::Computer, kGrey, nullptr},
    {'@', SymbolGlyph::Hurricane, kRed, nullptr},    {'A', SymbolGlyph::RedCross, kRed, nullptr},
    {'B', SymbolGlyph::Badge, kBlue, "B"},           {'C', SymbolGlyph::Canoe, kBrown, nullptr},
    {'E', SymbolGlyph::Eye, kSky, nullptr},          {'G', SymbolGlyph::Grid, kGreen, nullptr},
    {'H', SymbolGlyph::Badge, kBrown, "H"},          {'I', SymbolGlyph::Computer, kBlack, nullptr},
    {'K', SymbolGlyph::Building, kYellow, nullptr},  {'N', SymbolGlyph::Badge, kPurple, "N"},
    {'O', SymbolGlyph::Balloon, kRed, nullptr},      {'P', SymbolGlyph::PoliceCar, kBlue, nullptr},
    {'R', SymbolGlyph::Van, kBrown, nullptr},        {'S', SymbolGlyph::Shuttle, kWhite, nullptr},
    {'T', SymbolGlyph::Badge, kPurple, "TV"},        {'U', SymbolGlyph::Bus, kYellow, nullptr},
    {'V', SymbolGlyph::Badge, kPurple, "TV"},        {'W', SymbolGlyph::Weather, kBlue, nullptr},
    {'X', SymbolGlyph::Helicopter, kBlue, nullptr},  {'Y', SymbolGlyph::Sailboat, kWhite, nullptr},
    {'[', SymbolGlyph::Jogger, kRed, nullptr},       {'\\', SymbolGlyph::Triangle, kWhite, nullptr},
    {']', SymbolGlyph::Badge, kBlue, "B"},           {'^', SymbolGlyph::Jet, kBlue, nullptr},
    {'_', SymbolGlyph::Weather, kSky, nullptr},      {'`', SymbolGlyph::Dish, kWhite, nullptr},
    {'a', SymbolGlyph::Ambulance, kWhite, nullptr},  {'b', SymbolGlyph::Bicycle, kBlue, nullptr},
    {'d', SymbolGlyph::Building, kRed, nullptr},     {'f', SymbolGlyph::FireTruck, kRed, nullptr},
    {'g', SymbolGlyph::Glider, kWhite, nullptr},     {'h', SymbolGlyph::Badge, kBlue, "H"},
    {'j', SymbolGlyph::Car, kGreen, nullptr},        {'k', SymbolGlyph::Truck, kGreen, nullptr},
    {'l', SymbolGlyph::Laptop, kGrey, nullptr},      {'m', SymbolGlyph::Tower, kPurple, nullptr},
    {'n', SymbolGlyph::Star, kRed, nullptr},         {'o', SymbolGlyph::Building, kOrange, nullptr},
    {'q', SymbolGlyph::Grid, kBlue, nullptr},        {'r', SymbolGlyph::Tower, kRed, nullptr},
    {'s', SymbolGlyph::PowerBoat, kBlue, nullptr},   {'u', SymbolGlyph::LongTruck, kSky, nullptr},
    {'v', SymbolGlyph::Van, kSky, nullptr},          {'x', SymbolGlyph::Computer, kPurple, nullptr},
    {'y', SymbolGlyph::YagiHouse, kYellow, nullptr},
};

// A code listed in both tables may look different in each; for example, "!" is a shield on the
// primary table and an emergency glyph here.
constexpr Look kAlternateLooks[] = {
    {'!', SymbolGlyph::Emergency, kRed, nullptr},
    {'#', SymbolGlyph::Star, kGreen, nullptr},
    {'$', SymbolGlyph::Badge, kGreen, "$"},
    {'&', SymbolGlyph::Diamond, kBlack, nullptr},
    {'\'', SymbolGlyph::XMark, kOrange, nullptr},
    {'(', SymbolGlyph::Cloud, kWhite, nullptr},
    {'-', SymbolGlyph::House, kWhite, nullptr},
    {'.', SymbolGlyph::Badge, kGrey, "?"},
    {'0', SymbolGlyph::Circle, kGreen, nullptr},
    {';', SymbolGlyph::Tent, kGreen, nullptr},
    {'<', SymbolGlyph::Flag, kRed, nullptr},
    {'>', SymbolGlyph::Car, kOrange, nullptr},
    {'@', SymbolGlyph::Hurricane, kOrange, nullptr},
    {'A', SymbolGlyph::Badge, kWhite, nullptr},
    {'C', SymbolGlyph::PowerBoat, kOrange, nullptr},
    {'K', SymbolGlyph::Badge, kBlack, "K"},
    {'P', SymbolGlyph::Badge, kBlue, "P"},
    {'R', SymbolGlyph::Restaurant, kOrange, nullptr},
    {'V', SymbolGlyph::Vortac, kBlue, nullptr},
    {'W', SymbolGlyph::Weather, kBlue, nullptr},
    {'X', SymbolGlyph::Badge, kGreen, "Rx"},
    {'^', SymbolGlyph::Jet, kGrey, nullptr},
    {'_', SymbolGlyph::Weather, kGreen, nullptr},
    {'`', SymbolGlyph::Cloud, kSky, nullptr},
    {'a', SymbolGlyph::Badge, kRed, nullptr},
    {'c', SymbolGlyph::Triangle, kBlue, nullptr},
    {'g', SymbolGlyph::Flag, kOrange, nullptr},
    {'h', SymbolGlyph::Building, kGreen, nullptr},
    {'i', SymbolGlyph::Star, kGrey, nullptr},
    {'n', SymbolGlyph::Triangle, kRed, nullptr},
    {'o', SymbolGlyph::Dot, kOrange, nullptr},
    {'p', SymbolGlyph::Cloud, kYellow, nullptr},
    {'s', SymbolGlyph::PowerBoat, kSky, nullptr},
    {'u', SymbolGlyph::Truck, kOrange, nullptr},
    {'v', SymbolGlyph::Van, kOrange, nullptr},
    {'z', SymbolGlyph::House, kGrey, nullptr},
    {'{', SymbolGlyph::Cloud, kGrey, nullptr},
};

// The first matching entry wins. A miss returns the code cut to char, with SymbolGlyph::Fallback,
// colour 0 and no label.
Look FindLook(bool alternate, int code) {
    const auto find = [code](const auto& looks) -> Look {
        for (const Look& look : looks) {
            if (look.code == code) {
                return look;
            }
        }
        return {static_cast<char>(code), SymbolGlyph::Fallback, 0, nullptr};
    };
    return alternate ? find(kAlternateLooks) : find(kPrimaryLooks);
}

void PaintOnGrid(QPainter& painter, const QRectF& box, bool alternate, int code) {
    // save and restore keep the translation and scaling out of the caller's painter, which Sheet
    // reuses for every cell.
    painter.save();
    painter.translate(box.topLeft());
    // Example: a 32 x 32 box scales by 2, so grid point (8, 8) lands 16 pixels right of and below
    // the box corner.
    painter.scale(box.width() / 16.0, box.height() / 16.0);
    painter.setRenderHint(QPainter::Antialiasing);
    // Codes outside kFirstCode to kFirstCode + kIcons - 1 get a grey "?" badge, drawn as on the
    // primary table.
    if (code < SymbolArt::kFirstCode || code >= SymbolArt::kFirstCode + SymbolArt::kIcons) {
        DrawSymbolGlyph(painter, SymbolGlyph::Badge, QColor::fromRgb(kGrey), QStringLiteral("?"),
                        '?', false);
    } else {
        const Look look = FindLook(alternate, code);
        DrawSymbolGlyph(painter, look.glyph, QColor::fromRgb(look.colour),
                        look.text ? QString::fromLatin1(look.text) : QString(), code, alternate);
    }
    painter.restore();
}

void DrawOverlay(QPainter& painter, const QRectF& box, char overlay) {
    painter.save();
    painter.translate(box.topLeft());
    painter.scale(box.width() / 16.0, box.height() / 16.0);
    painter.setRenderHint(QPainter::Antialiasing);
    // The overlay character goes into the middle 12 x 12 of the grid, leaving a 2-unit border; the
    // 10 is passed to DrawSymbolLabel as given.
    DrawSymbolLabel(painter, QRectF(2, 2, 12, 12), QString(QLatin1Char(overlay)), 10);
    painter.restore();
}

// The drawn sheets and the icons cut from them, for as long as the application lives.
struct Cache {
    // Whole sheets are kept alongside the icons cut from them.
    std::array<std::array<QImage, 2>, 2> sheets;  // [density][alternate]
    std::array<std::array<std::array<QPixmap, SymbolArt::kIcons>, 2>, 2> icons;
    // One picture per density for codes outside the range.
    std::array<QPixmap, 2> unknown;
    // Set by Build once both tables of that density are drawn.
    std::array<bool, 2> built{};
    std::map<int, QPixmap> overlays;  // node-based: references stay valid as it grows
};

std::unique_ptr<Cache>& CacheSlot() {
    // A function-local static, so the cache can be made lazily and also emptied from the post
    // routine.
    static std::unique_ptr<Cache> cache;
    return cache;
}

Cache& TheCache() {
    auto& slot = CacheSlot();
    // Made on the first call, and later calls return the same object.
    if (!slot) {
        slot = std::make_unique<Cache>();
        // Pixmaps must go before the application does.
        qAddPostRoutine([] { CacheSlot().reset(); });
    }
    return *slot;
}

int Density(qreal devicePixelRatio) {
    // Any ratio above 1, such as 1.25 or 2, selects the high-density set; a ratio of 1 or less
    // selects the normal one.
    return devicePixelRatio > 1.0 ? 1 : 0;
}

int SizeOf(int density) {
    return density ? SymbolArt::kHighDensitySize : SymbolArt::kNormalSize;
}

QPixmap ToPixmap(const QImage& image, int density) {
    QPixmap pixmap = QPixmap::fromImage(image);
    // Density 1 pixmaps report ratio 2, so their logical size is half their pixel size.
    pixmap.setDevicePixelRatio(density ? 2.0 : 1.0);
    return pixmap;
}

void Build(Cache& cache, int density) {
    // Each density is drawn only once; later calls return at once.
    if (cache.built[static_cast<size_t>(density)]) {
        return;
    }
    const int size = SizeOf(density);
    for (int alternate = 0; alternate < 2; ++alternate) {
        QImage& sheet = cache.sheets[static_cast<size_t>(density)][static_cast<size_t>(alternate)];
        // Both tables are drawn at the density's pixel size, and the sheets are kept in the cache.
        sheet = SymbolArt::Sheet(alternate != 0, size);
        for (int i = 0; i < SymbolArt::kIcons; ++i) {
            cache.icons[static_cast<size_t>(density)][static_cast<size_t>(alternate)]
                       [static_cast<size_t>(i)] =
                ToPixmap(sheet.copy(i * size, 0, size, size), density);
        }
    }
    QImage unknown(size, size, QImage::Format_ARGB32_Premultiplied);
    unknown.fill(Qt::transparent);
    {
        QPainter painter(&unknown);
        // The unknown picture is what PaintOnGrid draws for code 0 on the primary table.
        PaintOnGrid(painter, QRectF(0, 0, size, size), false, 0);
    }
    cache.unknown[static_cast<size_t>(density)] = ToPixmap(unknown, density);
    cache.built[static_cast<size_t>(density)] = true;
}

}  // namespace

QImage SymbolArt::Sheet(bool alternate, int size) {
    // A size below 1 is raised to 1, so the image is never empty.
    size = std::max(1, size);
    // One row of kIcons squares, left to right in code order from kFirstCode.
    QImage sheet(kIcons * size, size, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    for (int i = 0; i < kIcons; ++i) {
        PaintOnGrid(painter, QRectF(i * size, 0, size, size), alternate, kFirstCode + i);
    }
    return sheet;
}

void SymbolArt::Paint(QPainter& painter, const QRectF& box, int tableChar, int code) {
    // Only "/" draws from the primary table; "\", overlay characters and anything else draw from
    // the alternate one.
    PaintOnGrid(painter, box, tableChar != '/', code);
    // The overlay is drawn over the finished symbol in the same box.
    if (const char overlay = OverlayChar(tableChar)) {
        DrawOverlay(painter, box, overlay);
    }
}

char SymbolArt::OverlayChar(int tableChar) {
    // Digits and capitals are their own overlay, and "a" to "j" stand for "0" to "9" (for example,
    // "c" gives "2"). Anything else, "/" and "\" included, gives 0 for no overlay.
    if ((tableChar >= '0' && tableChar <= '9') || (tableChar >= 'A' && tableChar <= 'Z')) {
        return static_cast<char>(tableChar);
    }
    if (tableChar >= 'a' && tableChar <= 'j') {
        return static_cast<char>('0' + (tableChar - 'a'));
    }
    return 0;
}

const QPixmap& SymbolArt::Icon(int tableChar, int code, qreal devicePixelRatio) {
    // The returned reference points into the cache's fixed arrays, so it stays valid until the
    // cache is released at shutdown.
    Cache& cache = TheCache();
    const int density = Density(devicePixelRatio);
    Build(cache, density);
    // A code out of range gets the density's unknown picture, whatever the table.
    if (code < kFirstCode || code >= kFirstCode + kIcons) {
        return cache.unknown[static_cast<size_t>(density)];
    }
    // As in Paint, only "/" selects the primary set.
    return cache.icons[static_cast<size_t>(density)][tableChar == '/' ? 0 : 1]
                      [static_cast<size_t>(code - kFirstCode)];
}

const QPixmap& SymbolArt::IconWithOverlay(int tableChar, int code, qreal devicePixelRatio) {
    const char overlay = OverlayChar(tableChar);
    // Without an overlay, or for a code out of range, the plain icon is returned.
    if (!overlay || code < kFirstCode || code >= kFirstCode + kIcons) {
        return Icon(tableChar, code, devicePixelRatio);
    }
    Cache& cache = TheCache();
    const int density = Density(devicePixelRatio);
    // Density, code and overlay share one int: density 1, code ">" (62) and overlay "A" (65) give
    // 65536 + 15872 + 65 = 81473.
    const int key = (density << 16) | (code << 8) | overlay;
    auto found = cache.overlays.find(key);
    if (found != cache.overlays.end()) {
        return found->second;
    }
    const int size = SizeOf(density);
    // The plain icon is turned into an image with its ratio set to 1, so the overlay box is
    // measured in pixels and covers the whole size x size picture.
    QImage image = Icon(tableChar, code, devicePixelRatio).toImage();
    image.setDevicePixelRatio(1.0);
    {
        QPainter painter(&image);
        DrawOverlay(painter, QRectF(0, 0, size, size), overlay);
    }
    // The new pixmap is stored under its key, and the stored copy is what the caller receives.
    return cache.overlays.emplace(key, ToPixmap(image, density)).first->second;
}

}  // namespace vuzeve
