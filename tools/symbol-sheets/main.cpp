// Writes the symbol sheets as PNG files, and a labelled grid of both tables for a quick look:
//   vuzeve-symbol-sheets OUTPUT_FOLDER [OVERLAY]
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "resources/symbolart.h"

int main(int argc, char** argv) {
    // Without a display the GUI application cannot start. The offscreen platform lets it paint
    // images headless, and a platform set by the caller is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [OVERLAY]\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    // The second table is drawn with the first character of the second argument, or a backslash
    // when that argument is absent. An empty argument gives the character zero.
    const char overlay = argc > 2 ? argv[2][0] : '\\';
    bool ok = true;
    // Four sheets are written, one per size and table, named like symbols-primary-<size>.png.
    for (int size : {vuzeve::SymbolArt::kNormalSize, vuzeve::SymbolArt::kHighDensitySize}) {
        for (bool alternate : {false, true}) {
            const QString name =
                QStringLiteral("symbols-%1-%2.png")
                    .arg(alternate ? QStringLiteral("alternate") : QStringLiteral("primary"))
                    .arg(size);
            // Saving before "&& ok" means every file is still attempted after an earlier save
            // failed.
            ok = vuzeve::SymbolArt::Sheet(alternate, size).save(out.filePath(name)) && ok;
        }
    }
    // Both tables in rows of 16, each icon at 2x and 1x with its code beneath.
    constexpr int kCell = 54;
    constexpr int kColumns = 16;
    // This is division rounded up. With 95 icons, (95 + 15) / 16 gives 6 rows.
    const int rows = (vuzeve::SymbolArt::kIcons + kColumns - 1) / kColumns;
    // The image holds two blocks of rows each, plus the 8-pixel gap that the y offset adds before
    // the second table.
    QImage grid(kColumns * kCell, 2 * rows * kCell + 8, QImage::Format_RGB32);
    grid.fill(QColor(0xe8, 0xe4, 0xd8));
    {
        QPainter painter(&grid);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(9);
        painter.setFont(font);
        for (int table = 0; table < 2; ++table) {
            const int tableChar = table ? overlay : '/';
            for (int i = 0; i < vuzeve::SymbolArt::kIcons; ++i) {
                const int code = vuzeve::SymbolArt::kFirstCode + i;
                const int x = (i % kColumns) * kCell;
                const int y = (table * rows + i / kColumns) * kCell + table * 8;
                // Each 54-pixel cell holds the 32-pixel painted icon on the left, the overlay
                // pixmap from x + 35, and its code in the 11-pixel strip beneath.
                vuzeve::SymbolArt::Paint(painter, QRectF(x + 2, y + 2, 32, 32), tableChar, code);
                painter.drawPixmap(x + 35, y + 2,
                                   vuzeve::SymbolArt::IconWithOverlay(tableChar, code));
                // The label always shows '\' for the second table, even when another overlay
                // character is drawn.
                painter.drawText(
                    QRect(x, y + 33, kCell, 11), Qt::AlignCenter,
                    QString(QLatin1Char(static_cast<char>(table ? '\\' : '/'))) + QChar(code));
            }
        }
    }
    ok = grid.save(out.filePath(QStringLiteral("symbols-grid.png"))) && ok;
    // The 16-pixel icons as the map shows them, enlarged three times without smoothing.
    QImage small(kColumns * 18, 2 * rows * 18, QImage::Format_RGB32);
    small.fill(QColor(0xe8, 0xe4, 0xd8));
    {
        QPainter painter(&small);
        for (int table = 0; table < 2; ++table) {
            // The sheet holds the icons in one row, 16 pixels apart. Icon i is cut from x = i * 16
            // and placed in an 18-pixel cell with a 1-pixel margin.
            const QImage sheet = vuzeve::SymbolArt::Sheet(table != 0, 16);
            for (int i = 0; i < vuzeve::SymbolArt::kIcons; ++i) {
                painter.drawImage(
                    QPoint((i % kColumns) * 18 + 1, (table * rows + i / kColumns) * 18 + 1), sheet,
                    QRect(i * 16, 0, 16, 16));
            }
        }
    }
    // scaled() without a mode uses Qt::FastTransformation, so each pixel becomes a sharp 3x3
    // block.
    ok = small.scaled(small.size() * 3).save(out.filePath(QStringLiteral("symbols-16-zoom.png"))) &&
         ok;
    // The exit status is 1 if any of the images could not be saved.
    return ok ? 0 : 1;
}
