/*
 * Tests of the monitor view, each built on a DocumentFixture whose in-memory profile supplies the
 * settings under test. Frames are fed through Append with their port and forced onto the log with
 * Flush, except where the batching timer itself is tested. The checks read back the plain text,
 * the colour at the start of each line, the scroll position, the port filter and its profile
 * entry, the font taken from a binary setting, and when frames are written while the view is
 * hidden.
 */
#include "views/monitorview.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "app/commandids.h"
#include "documentfixture.h"
#include "support/fakes.h"
#include "widgets/fontsetting.h"

namespace vuzeve {
namespace {

using test::DocumentFixture;

// Builds a frame as the monitor receives it: the port is printed one-based, Len is the byte count
// of the information field, and the header and the information each end in a CR. For example,
// Frame(0, "N0CALL", "!frame 0") gives " 1:Fm N0CALL To APRS Via WIDE1-1 <UI pid=F0 Len=8
// >[12:00:00]\r!frame 0\r".
std::string Frame(int port, const std::string& source, const std::string& info) {
    return " " + std::to_string(port + 1) + ":Fm " + source +
           " To APRS Via WIDE1-1 <UI pid=F0 Len=" + std::to_string(info.size()) + " >[12:00:00]\r" +
           info + "\r";
}

// The colour of the text at the start of each line of the log.
std::vector<QColor> LineColours(const MonitorView& monitor) {
    std::vector<QColor> colours;
    const QTextDocument* document = monitor.Editor()->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // A block's length includes its paragraph separator, so a length of 1 is an empty line;
        // skipping these keeps the blank line left by a doubled CR out of the list.
        if (block.length() > 1) {
            colours.push_back(block.begin().fragment().charFormat().foreground().color());
        }
    }
    return colours;
}

TEST(MonitorView, LineEndsAndColours) {
    DocumentFixture f(
        std::nullopt, [] { return false; },
        [](MemoryProfile& profile) {
            profile.WriteText("SETTINGS", "MYCALL", "DL1ABC-9");
            // The expectations below read 0x0000FF as pure red and 0x00FF00 as pure green, so the
            // low byte of these integers is the red component.
            profile.WriteInt("SETTINGS", "MONITORHEADCOLOR", 0x0000FF);  // red
            profile.WriteInt("SETTINGS", "MONITORMYCOLOR", 0x00FF00);    // green
        });
    MonitorView& monitor = *f.doc.GetMonitorView();
    monitor.Append(Frame(0, "N0CALL", "!4903.50N/07201.75W-ab\r"), 0);  // ends in CR CR
    monitor.Append(Frame(0, "DL1ABC-9", "=heard own"), 0);
    monitor.Append(" 1:Fm N0CALL To APRS Via DL1ABC-9* <UI >\r:>own quoted\r", 0);
    monitor.Flush();

    const QString text = monitor.PlainText();
    // The information's trailing CR plus the frame's own CR become an empty line before the next
    // header, and no CR is left anywhere in the log.
    EXPECT_TRUE(text.contains(QStringLiteral("-ab\n\n 1:Fm DL1ABC-9"))) << text.toStdString();
    EXPECT_FALSE(text.contains(u'\r'));
    const QColor red(255, 0, 0), green(0, 255, 0);
    const QColor normal = monitor.ColourOf(MonitorColour::Normal);
    // Six non-empty lines, header then information for each frame: the stranger's header is red, a
    // header from the own call is green, a header whose path holds the own call is green, and only
    // the third frame's information is also green.
    const std::vector<QColor> expected = {red, normal, green, normal, green, green};
    EXPECT_EQ(LineColours(monitor), expected);
}

TEST(MonitorView, TrimsByCharactersOnceOverTheLimit) {
    DocumentFixture f(
        std::nullopt, [] { return false; },
        [](MemoryProfile& profile) { profile.WriteInt("SETTINGS", "MONITORBUFFERLINES", 10); });
    MonitorView& monitor = *f.doc.GetMonitorView();
    QTextDocument* document = monitor.Editor()->document();
    int frames = 0;
    // Each frame is two lines: the limit is passed after five frames.
    while (document->blockCount() <= 10) {
        monitor.Append(Frame(0, "N0CALL", "!frame " + std::to_string(frames++)), 0);
        monitor.Flush();
    }
    const QString before = monitor.PlainText();
    const std::string next = Frame(0, "N0CALL", "!frame next");
    monitor.Append(next, 0);
    monitor.Flush();
    const QString after = monitor.PlainText();
    // As many characters leave the top as the new frame brings (CRs became LFs).
    EXPECT_EQ(after.size(), before.size());
    // Each CR became exactly one LF, so the new frame's std::string length equals the number of
    // characters it adds, and exactly that many leave the top; "!frame next" is 11 characters,
    // hence Len=11.
    EXPECT_EQ(after, before.mid(static_cast<qsizetype>(next.size())) +
                         QString::fromStdString(
                             " 1:Fm N0CALL To APRS Via WIDE1-1 <UI pid=F0 Len=11 >[12:00:00]\n"
                             "!frame next\n"));
}

// The operator reads back: scrolled up, the first visible line stays put while frames are
// added below and the top is trimmed; at the end (or after End) the log follows again.
TEST(MonitorView, ScrolledUpKeepsTheFirstVisibleLineAtTheEndFollows) {
    DocumentFixture f(
        std::nullopt, [] { return false; },
        [](MemoryProfile& profile) { profile.WriteInt("SETTINGS", "MONITORBUFFERLINES", 100); });
    MonitorView& monitor = *f.doc.GetMonitorView();
    // The monitor is made the active view and the window is shown and exposed, so the viewport and
    // the scroll bar have a real geometry for the checks below.
    f.doc.ActivateView(f.doc.IndexOfView(&monitor));
    f.frame.resize(900, 600);
    f.frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.frame));
    QPlainTextEdit* editor = monitor.Editor();
    QScrollBar* bar = editor->verticalScrollBar();
    int frames = 0;
    const auto add = [&](int count) {
        for (int i = 0; i < count; ++i, ++frames) {
            monitor.Append(
                Frame(0, "N" + std::to_string(frames), "!frame " + std::to_string(frames)), 0);
            monitor.Flush();
        }
    };
    const auto firstVisible = [&] {
        // The text of the line under the top-left corner of the viewport.
        return editor->cursorForPosition(QPoint(2, 2)).block().text().toStdString();
    };
    // Whether the line of frame `n`'s information field is on screen.
    const auto shown = [&](int n) {
        const QTextCursor line =
            editor->document()->find(QRegularExpression(QStringLiteral("^!frame %1$").arg(n)));
        // find returns a null cursor when no line matches; cursorRect is in viewport coordinates,
        // so the containment test means the line is on screen.
        return !line.isNull() && editor->viewport()->rect().contains(editor->cursorRect(line));
    };

    add(30);  // 60 lines, more than a screenful
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(shown(29));

    // Leaving the bottom of the scroll range stops the log from following new frames.
    bar->setValue(bar->maximum() - 10);
    const std::string reading = firstVisible();
    // 40 frames make 80 lines, still under the limit of 100.
    add(10);  // below the limit: nothing is trimmed
    EXPECT_EQ(firstVisible(), reading);
    EXPECT_LT(bar->value(), bar->maximum());
    EXPECT_FALSE(shown(frames - 1));

    // 55 frames make 110 lines, so the oldest lines, frame 0 included, have been cut from the top.
    add(15);  // past the limit: every frame trims the top
    EXPECT_FALSE(monitor.PlainText().contains(QStringLiteral("!frame 0\n")));
    // Sources run N0, N1, ..., so this prefix with its trailing space matches only frame 0's
    // header.
    EXPECT_FALSE(monitor.PlainText().startsWith(QStringLiteral(" 1:Fm N0 ")));
    EXPECT_EQ(firstVisible(), reading);

    // End brings the view back to the bottom, after which new frames are followed again.
    QTest::keyClick(editor, Qt::Key_End);
    EXPECT_EQ(bar->value(), bar->maximum());
    add(3);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(shown(frames - 1));
}

TEST(MonitorView, PortFilterAndItsFallBack) {
    // Each case gives the port list passed to OnPortInfo, the port stored in the profile (-1
    // meaning all), the port expected to be monitored, and the ports whose frames should appear.
    const struct {
        const char* name;
        const char* ports;
        int stored;
        int monitored;
        std::vector<int> shownPorts;
    } cases[] = {
        {"SecondOfTwoPorts", "2;A;B;", 1, 1, {1}},
        {"StoredPortMissing", "1;A;", 1, -1, {0, 1}},
        {"AllPorts", "2;A;B;", -1, -1, {0, 1}},
    };
    for (const auto& c : cases) {
        DocumentFixture f(
            std::nullopt, [] { return false; },
            [&](MemoryProfile& profile) {
                profile.WriteInt("SETTINGS", "MONITOR_PORT", c.stored);
            });
        // With the one-port list a stored port 1 does not exist, so the view falls back to all
        // ports.
        f.doc.OnPortInfo(c.ports);
        MonitorView& monitor = *f.doc.GetMonitorView();
        EXPECT_EQ(monitor.MonitoredPort(), c.monitored) << c.name;
        // The fall-back does not overwrite the operator's choice.
        EXPECT_EQ(f.profile.ReadInt("SETTINGS", "MONITOR_PORT", -9), c.stored) << c.name;
        for (int port : {0, 1}) {
            // The port is passed both inside the text and as Append's second argument.
            monitor.Append(Frame(port, "N0CALL", "!port " + std::to_string(port)), port);
        }
        monitor.Flush();
        for (int port : {0, 1}) {
            const bool shown =
                std::find(c.shownPorts.begin(), c.shownPorts.end(), port) != c.shownPorts.end();
            EXPECT_EQ(monitor.PlainText().contains(QStringLiteral("!port %1").arg(port)), shown)
                << c.name << " port " << port;
        }
    }
}

TEST(MonitorView, PortCommandsAreStoredAndChecked) {
    DocumentFixture f;
    f.doc.OnPortInfo("2;A;B;");
    // The first port's command plus one selects port index 1.
    f.frame.RunCommand(cmd::kMonitorFirstPort + 1);
    EXPECT_EQ(f.doc.GetMonitorView()->MonitoredPort(), 1);
    // The default -9 tells a missing entry apart from a stored -1.
    EXPECT_EQ(f.profile.ReadInt("SETTINGS", "MONITOR_PORT", -9), 1);
    // The all-ports action is checked only while no single port is monitored.
    EXPECT_FALSE(f.frame.CommandAction(cmd::kMonitorAllPorts)->isChecked());
    f.frame.RunCommand(cmd::kMonitorAllPorts);
    EXPECT_EQ(f.doc.GetMonitorView()->MonitoredPort(), -1);
    EXPECT_EQ(f.profile.ReadInt("SETTINGS", "MONITOR_PORT", -9), -1);
    EXPECT_TRUE(f.frame.CommandAction(cmd::kMonitorAllPorts)->isChecked());
}

TEST(MonitorView, FontFromTheSettings) {
    DocumentFixture f(
        std::nullopt, [] { return false; },
        [](MemoryProfile& profile) {
            // The font is read from a binary profile value, and the expected family, pixel size,
            // weight and slant are checked after the fixture builds the view.
            profile.WriteBinary("SETTINGS", "MONITORTEXTFONT",
                                test::ReadTestFile("monitor-font.bin"));
        });
    const QFont font = f.doc.GetMonitorView()->Editor()->document()->defaultFont();
    EXPECT_EQ(font.family(), QStringLiteral("Courier New"));
    EXPECT_EQ(font.pixelSize(), 13);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_TRUE(font.italic());
}

TEST(MonitorView, FontWrittenBackReadsTheSame) {
    MemoryProfile profile;
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(15);
    font.setWeight(QFont::DemiBold);
    font.setItalic(true);
    WriteFontSetting(profile, "SETTINGS", "MONITORTEXTFONT", font);
    // A written font always occupies exactly LogFont::kSize bytes.
    ASSERT_EQ(profile.ReadBinary("SETTINGS", "MONITORTEXTFONT")->size(), LogFont::kSize);
    const auto back = ReadFontSetting(profile, "SETTINGS", "MONITORTEXTFONT");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->family(), font.family());
    EXPECT_EQ(back->pixelSize(), 15);
    EXPECT_EQ(back->weight(), QFont::DemiBold);
    EXPECT_TRUE(back->italic());
    // A value too short to be a font is no font.
    profile.WriteBinary("SETTINGS", "MONITORTEXTFONT", {1, 2, 3});
    EXPECT_FALSE(ReadFontSetting(profile, "SETTINGS", "MONITORTEXTFONT"));
}

// Shown, the log follows within its batch interval. Hidden, frames wait until it is shown,
// or until many wait, so that a monitor nobody looks at neither writes at every interval
// nor keeps an unbounded heap of frames.
TEST(MonitorView, FramesHeardWhileHiddenAreWrittenWhenShownOrWhenManyWait) {
    DocumentFixture f(
        std::nullopt, [] { return false; },
        [](MemoryProfile& profile) { profile.WriteInt("SETTINGS", "MONITORBUFFERLINES", 10); });
    MonitorView& monitor = *f.doc.GetMonitorView();
    QPlainTextEdit& log = *monitor.Editor();
    f.frame.show();
    f.doc.ActivateView(f.doc.IndexOfView(&monitor));
    ASSERT_TRUE(monitor.isVisible());
    monitor.Append(Frame(0, "N0CALL", ">while shown"), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.toPlainText().contains(u">while shown"); }));

    // Activating view 1 hides the monitor; the assertion confirms that it is no longer visible.
    f.doc.ActivateView(1);
    ASSERT_FALSE(monitor.isVisible());
    monitor.Append(Frame(0, "N0CALL", ">while hidden"), 0);
    // Three batch intervals pass, and the frame still has not been written to the hidden log.
    QTest::qWait(3 * MonitorView::kBatchMs);
    EXPECT_FALSE(log.toPlainText().contains(u">while hidden"));
    f.doc.ActivateView(f.doc.IndexOfView(&monitor));
    // There is no wait here: activating the monitor writes the waiting frames at once.
    EXPECT_TRUE(log.toPlainText().contains(u">while hidden")) << "not written when shown";

    f.doc.ActivateView(1);
    // Ten times the hidden batch threshold, far beyond it; with the buffer limit of 10 lines, only
    // the newest frames remain, so only the last one is checked.
    for (int i = 0; i < MonitorView::kHiddenBatchLines * 10; ++i) {
        monitor.Append(Frame(0, "N0CALL", ">many " + std::to_string(i)), 0);
    }
    const QString last = QStringLiteral(">many %1").arg(MonitorView::kHiddenBatchLines * 10 - 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.toPlainText().contains(last); }))
        << "many waiting frames not written";
}

}  // namespace
}  // namespace vuzeve
