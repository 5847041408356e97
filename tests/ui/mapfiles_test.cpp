/*
 * Checks the map side of the program: BMP, JPEG and GIF pictures decode at their natural size,
 * zoom goes in steps, a chosen rectangle renders at the displayed size, and a failed load leaves
 * the previous picture and details in place. Calibration comes from a .inf file beside the
 * picture, then from a world file, and is empty when neither can be used. Find Best Map picks the
 * smallest calibrated map that holds a position and has a picture. Further tests cover the order
 * of picture lookup, seeding the default world map into a home folder, and the Load Map dialog's
 * filters. Each test draws its pictures into its own temporary folder, so no test sees another's
 * files.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QPainter>

#include "app/vuzeveapp.h"
#include "map/calibrationfile.h"
#include "map/mapdetails.h"
#include "map/mapfolder.h"
#include "map/mappicture.h"
#include "support/fakes.h"

namespace vuzeve {
namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// An ASSERT failure here returns only from this helper; the calling test carries on and fails on
// its own checks.
void WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A two-colour picture: the left half red, the right half blue.
void WritePicture(const QString& path, QSize size, const char* format) {
    // Red covers columns 0 to width/2-1. For 6x4 that is columns 0 to 2 red and 3 to 5 blue, so
    // pixel (0,0) is red and (5,3) is blue.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
    ASSERT_TRUE(image.save(path, format));
}

// Top-left corner 40°40'N 22°50'E, bottom-right corner 40°30'N 23°05'E, then the title, with CRLF
// line ends.
const QByteArray kHarbourInf = "40.40.00N,022.50.00E\r\n40.30.00N,023.05.00E\r\nHarbour area\r\n";

struct FormatCase {
    const char* name;
    const char* file;
    const char* format;  // nullptr: the fixture in tests/data
};

class MapPictureFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(MapPictureFormats, DecodeToTheirNaturalSize) {
    test::TempDir dir;
    QString path = Q(dir.File(GetParam().file));
    if (GetParam().format) {
        WritePicture(path, {6, 4}, GetParam().format);
    } else {
        // GIF comes from a prepared file because Qt's image writers cannot write GIF.
        path = Q(test::TestDataPath(std::string("maps/") + GetParam().file));
    }
    MapPicture picture;
    QString error;
    ASSERT_TRUE(picture.Load(path, &error)) << error.toStdString();
    EXPECT_EQ(picture.NaturalSize(), QSize(6, 4));
    EXPECT_EQ(picture.DisplayedSize(), QSize(6, 4));
    // Left red, right blue (JPEG only nearly).
    const QColor left = picture.Image().pixelColor(0, 0);
    const QColor right = picture.Image().pixelColor(5, 3);
    // The limits are loose because JPEG is lossy.
    EXPECT_GT(left.red(), 200);
    EXPECT_LT(left.blue(), 60);
    EXPECT_GT(right.blue(), 200);
    EXPECT_LT(right.red(), 60);
}

INSTANTIATE_TEST_SUITE_P(Table, MapPictureFormats,
                         ::testing::Values(FormatCase{"Bmp", "map.bmp", "BMP"},
                                           FormatCase{"Jpeg", "map.jpg", "JPG"},
                                           FormatCase{"Gif", "redblue-6x4.gif", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MapPicture, FailedLoadKeepsThePicture) {
    test::TempDir dir;
    const QString good = Q(dir.File("good.bmp"));
    const QString junk = Q(dir.File("junk.jpg"));
    WritePicture(good, {20, 10}, "BMP");
    WriteText(junk, "this is no picture");
    MapPicture picture;
    EXPECT_FALSE(picture.HasPicture());
    EXPECT_EQ(picture.DisplayedSize(), QSize(0, 0));
    ASSERT_TRUE(picture.Load(good));
    // One ZoomIn turns 20x10 into 22x11, a 10 % step, and neither failed load below undoes it.
    picture.ZoomIn();
    for (const QString& bad : {junk, Q(dir.File("missing.bmp"))}) {
        QString error;
        EXPECT_FALSE(picture.Load(bad, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(picture.NaturalSize(), QSize(20, 10));
        EXPECT_EQ(picture.DisplayedSize(), QSize(22, 11));
    }
}

// Scanned charts are often larger than the 128 MB Qt decodes by default: this one needs
// 128.3 MB decoded (tests/data/make_large_map.py writes it).
TEST(MapPicture, PictureAboveTheDefaultDecodeLimitLoads) {
    MapPicture picture;
    QString error;
    ASSERT_TRUE(picture.Load(Q(test::TestDataPath("maps/sea-5800x5800.gif")), &error))
        << error.toStdString();
    EXPECT_EQ(picture.NaturalSize(), QSize(5800, 5800));
    const QColor sea(0x20, 0x60, 0xA0);
    for (const QPoint at : {QPoint(0, 0), QPoint(2900, 2900), QPoint(5799, 5799)}) {
        EXPECT_EQ(picture.Image().pixelColor(at), sea) << at.x() << "," << at.y();
    }
}

TEST(MapPicture, RendersTheExposedPartAtTheDisplayedSize) {
    test::TempDir dir;
    const QString path = Q(dir.File("map.bmp"));
    WritePicture(path, {100, 50}, "BMP");
    MapPicture picture;
    ASSERT_TRUE(picture.Load(path));
    for (int i = 0; i < 10; ++i) {
        // Ten steps of 10 % of the natural size each turn 100x50 into 200x100. The steps add up;
        // compounding them would give about 259 %.
        picture.ZoomIn();  // 200 %
    }
    ASSERT_EQ(picture.DisplayedSize(), QSize(200, 100));
    QImage canvas(200, 100, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        // At 200 % red covers displayed columns 0 to 99 and blue covers 100 to 199, so column 95
        // is red and 105 is blue. Columns below 50 lie outside the rectangle and keep the white
        // fill.
        picture.Render(painter, QRect(50, 0, 150, 100));  // the left quarter stays unpainted
    }
    EXPECT_EQ(canvas.pixelColor(10, 50), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(60, 50), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(95, 50), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(105, 50), QColor(Qt::blue));
    EXPECT_EQ(canvas.pixelColor(199, 99), QColor(Qt::blue));
}

// A picture folder: which calibration a picture gets.
class MapDetailsFolder : public ::testing::Test {
protected:
    QString File(const char* name) const { return Q(dir.File(name)); }
    test::TempDir dir;
};

TEST_F(MapDetailsFolder, CalibrationFileGivesOverlayAndTitle) {
    WritePicture(File("harbour.bmp"), {1000, 800}, "BMP");
    WriteText(File("harbour.inf"), kHarbourInf);
    MapPicture picture;
    MapDetails details;
    EXPECT_EQ(LoadMapDetails(File("harbour.bmp"), picture, details), QString());
    EXPECT_TRUE(details.IsCalibrated());
    EXPECT_EQ(details.title, QStringLiteral("Harbour area"));
    EXPECT_EQ(details.calibrationPath, File("harbour.inf"));
    // The midpoint of the calibration, 40°35'N 22°57.5'E, must land on the centre of the 1000x800
    // picture.
    EXPECT_EQ(details.overlay.GeoToPixel(40 + 35 / 60.0, 22 + 57.5 / 60, 1000, 800),
              (PixelPoint{500, 400}));
}

TEST_F(MapDetailsFolder, UpperCaseCalibrationAndLatin1TitleAreRead) {
    WritePicture(File("Harbour.BMP"), {10, 10}, "BMP");
    // The byte 0xED read as Latin-1 is í, and the upper-case extensions must still pair the
    // picture with its calibration.
    WriteText(File("Harbour.INF"), "40.40.00N,022.50.00E\n40.30.00N,023.05.00E\nThessalon\xEDki\n");
    const MapDetails details = ReadMapCalibration(File("Harbour.BMP"), {10, 10});
    EXPECT_TRUE(details.IsCalibrated());
    EXPECT_EQ(details.title, QStringLiteral("Thessalon\u00EDki"));
}

TEST_F(MapDetailsFolder, WorldFileIsTheFallback) {
    WriteText(File("world.inf"), "not a calibration\n");
    // The unusable .inf is passed over for the world file. The pixel size 0.17578125 is 360/2048
    // degrees, and the origin is the first pixel's centre, half a pixel in. So the left edge is
    // -179.912109375 - 0.087890625 = -180, and the bottom is 89.912109375 + 0.087890625 - 1024 ×
    // 0.17578125 = -90. A world file has no title, so the base name is used.
    WriteText(File("world.tfw"), "0.17578125\n0\n0\n-0.17578125\n-179.912109375\n89.912109375\n");
    const MapDetails details = ReadMapCalibration(File("world.jpg"), {2048, 1024});
    EXPECT_EQ(details.calibrationPath, File("world.tfw"));
    EXPECT_EQ(details.title, QStringLiteral("world"));
    EXPECT_DOUBLE_EQ(details.overlay.Left(), -180.0);
    EXPECT_DOUBLE_EQ(details.overlay.Bottom(), -90.0);
}

// A picture without calibration must not inherit the previous map's rectangle.
TEST_F(MapDetailsFolder, PictureWithoutCalibrationGetsAnEmptyOne) {
    WriteText(File("plain.tfw"), "1\n0\n0\n1\n0\n0\n");  // south-up: refused
    const MapDetails details = ReadMapCalibration(File("plain.gif"), {10, 10});
    EXPECT_FALSE(details.IsCalibrated());
    EXPECT_EQ(details.overlay, MapOverlay());
    EXPECT_EQ(details.title, QStringLiteral("plain"));
    EXPECT_TRUE(details.calibrationError.contains(QStringLiteral("north-up")));
}

TEST_F(MapDetailsFolder, UndecodablePictureIsRefusedAndChangesNothing) {
    WritePicture(File("good.bmp"), {1000, 800}, "BMP");
    WriteText(File("good.inf"), kHarbourInf);
    // This file starts like a BMP but cannot be decoded. Its calibration must not be applied
    // either, so the title and size stay those of the good map.
    WriteText(File("bad.bmp"), "BM garbage");
    WriteText(File("bad.inf"), "10.00.00N,010.00.00E\n00.00.00N,020.00.00E\nOther\n");
    MapPicture picture;
    MapDetails details;
    ASSERT_EQ(LoadMapDetails(File("good.bmp"), picture, details), QString());
    EXPECT_EQ(LoadMapDetails(File("bad.bmp"), picture, details),
              QStringLiteral("Cannot Process File!"));
    EXPECT_EQ(details.title, QStringLiteral("Harbour area"));
    EXPECT_EQ(picture.NaturalSize(), QSize(1000, 800));
}

// Maps folder for "Find Best Map": a region map and a city map inside it.
class FindBestMapFolder : public MapDetailsFolder {
protected:
    void SetUp() override {
        // The region spans 40° to 41°N and 22° to 23°30'E. The city spans 40°30' to 40°42'N and
        // 22°54' to 23°06'E, inside the region. The broken file is not a calibration.
        WriteText(File("a-region.inf"), "41.00.00N,022.00.00E\n40.00.00N,023.30.00E\nRegion\n");
        WriteText(File("b-city.inf"), "40.42.00N,022.54.00E\n40.30.00N,023.06.00E\nCity\n");
        WriteText(File("c-broken.inf"), "garbage\n");
        WritePicture(File("a-region.jpg"), {8, 8}, "JPG");
        WritePicture(File("b-city.GIF.bmp"), {8, 8}, "BMP");  // not beside b-city
    }
};

TEST_F(FindBestMapFolder, ListsReadableCalibrationsInNameOrder) {
    const auto candidates = ListMapCandidates(Q(dir.Path()));
    // c-broken.inf is left out, and calibrations are listed whether or not a picture sits beside
    // them.
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(Q(candidates[0].path), File("a-region.inf"));
    EXPECT_EQ(Q(candidates[1].path), File("b-city.inf"));
}

TEST_F(FindBestMapFolder, SmallestMapWithAPictureWins) {
    // The city map wins but has no picture: nothing is opened.
    EXPECT_EQ(FindBestMapPicture(Q(dir.Path()), 40.6, 23.0), QString());
    WritePicture(File("b-city.BMP"), {8, 8}, "BMP");
    // A picture with an upper-case extension is found as well.
    EXPECT_EQ(FindBestMapPicture(Q(dir.Path()), 40.6, 23.0), File("b-city.BMP"));
    // Outside the city only the region holds the station.
    EXPECT_EQ(FindBestMapPicture(Q(dir.Path()), 40.9, 22.2), File("a-region.jpg"));
    EXPECT_EQ(FindBestMapPicture(Q(dir.Path()), 10.0, 10.0), QString());
}

TEST(MapFolder, PicturesAreLookedForAsBmpThenGifThenJpg) {
    test::TempDir dir;
    const QString inf = Q(dir.File("m.inf"));
    // The picture is looked for beside the .inf, under its base name. A gif holding only a header
    // still beats the jpg, so existence decides, not whether the file decodes.
    EXPECT_EQ(FindMapPicture(inf), QString());
    WritePicture(Q(dir.File("m.jpg")), {4, 4}, "JPG");
    EXPECT_EQ(FindMapPicture(inf), Q(dir.File("m.jpg")));
    WriteText(Q(dir.File("m.gif")), "GIF89a");
    EXPECT_EQ(FindMapPicture(inf), Q(dir.File("m.gif")));
    WritePicture(Q(dir.File("m.bmp")), {4, 4}, "BMP");
    EXPECT_EQ(FindMapPicture(inf), Q(dir.File("m.bmp")));
}

TEST(MapFolder, SeedsTheDefaultMapOnceAndKeepsAnEditedCalibration) {
    test::TempDir home;
    test::TempDir source;
    const QString picture = Q(source.File("earth.jpg"));
    WritePicture(picture, {64, 32}, "JPG");
    // A missing source seeds nothing and returns an empty path.
    EXPECT_EQ(SeedDefaultMap(Q(home.Path()), Q(source.File("missing.jpg"))), QString());

    const QString seeded = SeedDefaultMap(Q(home.Path()), picture);
    EXPECT_EQ(seeded, Q(home.File("Maps/earth.jpg")));
    MapPicture loaded;
    MapDetails details;
    ASSERT_EQ(LoadMapDetails(seeded, loaded, details), QString());
    EXPECT_EQ(details.title, QStringLiteral("World"));
    // The seeded calibration spans the whole globe, from 90N 180W to 90S 180E.
    EXPECT_EQ(details.overlay, MapOverlay::FromCorners({90, -180}, {-90, 180}));
    EXPECT_TRUE(QFileInfo(seeded).isWritable());

    // A second start keeps what the operator changed, even without the system's picture.
    WriteText(Q(home.File("Maps/earth.inf")), "10.00.00N,010.00.00E\n00.00.00N,020.00.00E\nMine\n");
    // Once seeded, the existing picture's path is returned even with no source, the edited .inf is
    // kept, and no .part copy is left behind.
    EXPECT_EQ(SeedDefaultMap(Q(home.Path()), Q(source.File("missing.jpg"))), seeded);
    EXPECT_EQ(ReadMapCalibration(seeded, {64, 32}).title, QStringLiteral("Mine"));
    EXPECT_FALSE(QFileInfo::exists(Q(home.File("Maps/earth.jpg.part"))));
}

TEST(MapFolder, SystemEarthPictureIsAWholeGlobePlate) {
    // Skipped on systems without the default world picture.
    if (!QFileInfo::exists(QString::fromLatin1(kDefaultMapSource))) {
        GTEST_SKIP() << "xplanet-images is not installed";
    }
    test::TempDir home;
    MapPicture picture;
    MapDetails details;
    ASSERT_EQ(LoadMapDetails(SeedDefaultMap(Q(home.Path())), picture, details), QString());
    EXPECT_EQ(picture.NaturalSize(), QSize(2048, 1024));
    // Greenwich on the equator is the middle of the picture.
    EXPECT_EQ(details.overlay.GeoToPixel(0, 0, 2048, 1024), (PixelPoint{1024, 512}));
}

TEST(MapFolder, OnlyANewHomeFolderIsSeeded) {
    if (!QFileInfo::exists(QString::fromLatin1(kDefaultMapSource))) {
        GTEST_SKIP() << "xplanet-images is not installed";
    }
    test::TempDir home;
    const QString map = Q(home.File("Maps/earth.jpg"));
    QString error;
    // The first preparation of an empty home seeds both the map and its calibration.
    ASSERT_TRUE(CVuzeveApp::PrepareHomeFolder(Q(home.Path()), &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo::exists(map));
    EXPECT_TRUE(QFileInfo::exists(Q(home.File("Maps/earth.inf"))));
    // The operator removed it: the next start leaves the folder as it is.
    ASSERT_TRUE(QFile::remove(map));
    ASSERT_TRUE(CVuzeveApp::PrepareHomeFolder(Q(home.Path()), &error));
    EXPECT_FALSE(QFileInfo::exists(map));
}

TEST(MapFolder, LoadMapDialogOffersThePictureFilters) {
    const QStringList filters = LoadMapNameFilters();
    // Five filters: the first covers all pictures, with both cases of each extension, and the last
    // covers all files.
    ASSERT_EQ(filters.size(), 5);
    EXPECT_EQ(
        filters[0],
        QStringLiteral("Picture Files (*.bmp,*.jpg,*.gif) (*.bmp *.BMP *.jpg *.JPG *.gif *.GIF)"));
    EXPECT_EQ(filters[4], QStringLiteral("All Files (*.*) (*.*)"));
    QFileDialog dialog;
    ConfigureLoadMapDialog(dialog);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog.nameFilters(), filters);
    EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("bmp"));
    // Each label already shows its patterns, so hiding the details keeps them from appearing
    // twice.
    EXPECT_TRUE(dialog.testOption(QFileDialog::HideNameFilterDetails));
}

}  // namespace
}  // namespace vuzeve
