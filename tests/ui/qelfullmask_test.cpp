/*
 * Tests QELFULLMASK, a masked line edit, set up as the latitude field with MaskedPosition's mask
 * and template. The fixture shows and focuses the field so that QTest key clicks reach it, and the
 * tests check the text, the cursor position and the balloon raised by a refused character. The
 * balloon's title and message are read from child QLabels named "title" and "text". Latin-1
 * literals are split after \xB0 because a hex escape takes every hex digit that follows it, and
 * "52" would otherwise join the escape.
 */
#include "widgets/qelfullmask.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>

#include "aprs/maskedposition.h"

namespace vuzeve {
namespace {

QString Latin1(const char* text) {
    return QString::fromLatin1(text);
}

// The latitude field as the station page sets it up, shown and focused.
class MaskedFieldTest : public ::testing::Test {
protected:
    MaskedFieldTest() {
        // The mask is set before the text because SetText keeps only the part of the text that
        // fits the mask.
        field.SetMask(Latin1(MaskedPosition::kLatitudeMask));
        field.SetText(Latin1(MaskedPosition::kLatitudeTemplate));
        field.show();
        field.activateWindow();
        field.setFocus();
    }

    QString BalloonText(const char* name) const {
        const auto* label = field.Balloon()->findChild<QLabel*>(QLatin1String(name));
        return label ? label->text() : QString();
    }

    QELFULLMASK field;
};

TEST_F(MaskedFieldTest, TypedKeysOverwriteAndRunOverLiterals) {
    // The cursor sits at the end of the 11-character text after SetText.
    EXPECT_EQ(field.cursorPosition(), 11);
    QTest::keyClick(&field, Qt::Key_Home);
    // Typing from position 0: S goes to 0, the space literal is skipped, 33 lands at 2 and 3, the
    // degree sign is skipped, and 52 lands at 5 and 6. The cursor then runs over the '.' at 7 and
    // stops at 8.
    QTest::keyClicks(&field, QStringLiteral("S3352"));
    EXPECT_EQ(field.text(), Latin1("S 33\xB0"
                                   "52.00'"));
    EXPECT_EQ(field.cursorPosition(), 8);
    EXPECT_EQ(field.Balloon(), nullptr);

    // Backspace over a literal keeps it and stops after the digit before it; the next one
    // leaves the prompt. Delete clears and moves on over the blank.
    QTest::keyClick(&field, Qt::Key_Backspace);
    // The first Backspace from 8 keeps the '.' at 7 and leaves the cursor at 7. The second clears
    // position 6 to '_', and Delete at 0 blanks the S and steps over the space to 2.
    EXPECT_EQ(field.cursorPosition(), 7);
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), Latin1("S 33\xB0"
                                   "5_.00'"));
    EXPECT_EQ(field.cursorPosition(), 6);
    QTest::keyClick(&field, Qt::Key_Home);
    QTest::keyClick(&field, Qt::Key_Delete);
    EXPECT_EQ(field.text(), Latin1("_ 33\xB0"
                                   "5_.00'"));
    EXPECT_EQ(field.cursorPosition(), 2);
}

TEST_F(MaskedFieldTest, RefusedCharacterShowsTheBalloonUntilTheNextKey) {
    QTest::keyClick(&field, Qt::Key_Home);
    // The digit 7 does not fit the [NS] position, so the text stays the template, the cursor stays
    // at 0, and the balloon names the allowed set.
    QTest::keyClick(&field, Qt::Key_7);
    EXPECT_EQ(field.text(), Latin1(MaskedPosition::kLatitudeTemplate));
    EXPECT_EQ(field.cursorPosition(), 0);
    ASSERT_NE(field.Balloon(), nullptr);
    EXPECT_TRUE(field.Balloon()->isVisible());
    EXPECT_EQ(BalloonText("title"), QStringLiteral("Unacceptable Character"));
    EXPECT_EQ(BalloonText("text"), QStringLiteral("You can Only Type [NS] here."));
    EXPECT_LE(field.Balloon()->width(), 200);

    QTest::keyClicks(&field, QStringLiteral("S"));
    EXPECT_EQ(field.Balloon(), nullptr);
    EXPECT_EQ(field.text(), Latin1("S 00\xB0"
                                   "00.00'"));

    // Refused again in the minutes, then the field loses the focus.
    QTest::keyClick(&field, Qt::Key_End);
    // End puts the cursor at 11, and two Left presses bring it to 9, a digit position in the
    // minutes, where '.' is refused.
    QTest::keyClick(&field, Qt::Key_Left);
    QTest::keyClick(&field, Qt::Key_Left);
    QTest::keyClick(&field, Qt::Key_Period);
    ASSERT_NE(field.Balloon(), nullptr);
    EXPECT_EQ(BalloonText("text"), QStringLiteral("You can Only Type [0123456789] here."));
    // The FocusOut event is sent directly, and it alone removes the balloon.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&field, &out);
    EXPECT_EQ(field.Balloon(), nullptr);
}

TEST_F(MaskedFieldTest, PasteTakesEachCharacterInTurn) {
    QApplication::clipboard()->setText(
        Latin1("S 33\xB0"
               "52.10'"));
    field.selectAll();
    // Pasting over the whole selection puts each character through the mask in turn, so valid text
    // comes out unchanged.
    field.paste();
    EXPECT_EQ(field.text(), Latin1("S 33\xB0"
                                   "52.10'"));

    QApplication::clipboard()->setText(QStringLiteral("4x"));
    field.setCursorPosition(2);
    // At position 2 the 4 replaces the first 3. The x is refused at 3, leaving the second 3 and
    // the cursor at 3, and it raises the balloon.
    field.paste();
    EXPECT_EQ(field.text(), Latin1("S 43\xB0"
                                   "52.10'"));
    EXPECT_EQ(field.cursorPosition(), 3);
    ASSERT_NE(field.Balloon(), nullptr);

    // Characters outside Latin-1 are refused like any other foreign one.
    QApplication::clipboard()->setText(QStringLiteral("\u20AC"));
    field.setCursorPosition(5);
    field.paste();
    EXPECT_EQ(field.text(), Latin1("S 43\xB0"
                                   "52.10'"));
}

TEST(MaskedField, SetTextStopsWhereTheTextLeavesTheMask) {
    QELFULLMASK field;
    field.SetMask(QStringLiteral("[NS] [0-9][0-9]"));
    // N fits, the space is the literal, and 4 fits, but x fails the last [0-9], so the text stops
    // at "N 4" with the cursor at 3. Changing the mask afterwards leaves the text empty.
    field.SetText(QStringLiteral("N 4x"));
    EXPECT_EQ(field.text(), QStringLiteral("N 4"));
    EXPECT_EQ(field.cursorPosition(), 3);
    field.SetMask(QStringLiteral("[0-9]"));
    EXPECT_EQ(field.text(), QString());
}

}  // namespace
}  // namespace vuzeve
