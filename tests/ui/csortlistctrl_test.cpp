/*
 * Tests the sortable list control through three parts: its static text comparison, its sorting by
 * column, and the column widths it keeps in the profile under its id. The comparison puts empty
 * and numeric texts first, in order of value, then dd/mm/yyyy dates by year, month and day, then
 * other text through the collator it is given. The ordering test checks this ranking for every
 * pair and every triple of a mixed sample. Widths are written when the control is destroyed and
 * read back by LoadColumnInfo; a control with fewer columns keeps its own widths.
 */
#include "widgets/csortlistctrl.h"

#include <gtest/gtest.h>

#include <QHeaderView>

#include "base/memoryprofile.h"
#include "widgets/columnwidths.h"

namespace vuzeve {
namespace {

TEST(CSortListCtrl, ComparisonRule) {
    // The caller supplies the collator; it is case-insensitive here, so "beta" after "Alpha" tests
    // alphabetical order rather than capitals coming first.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const struct {
        const char* name;
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"NumbersAsNumbers", "9", "10", -1},
        {"EmptyIsZero", "", "3", -1},
        {"NumbersBeforeText", "12", "7abc", -1},
        {"TextAfterNumbers", "7abc", "12", 1},
        {"EmptyBeforeText", "", "abc", -1},
        {"NumbersBeforeDates", "99999", "01/01/2004", -1},
        {"DatesBeforeText", "01/01/2004", "0-text", -1},
        {"Dates", "31/12/2003", "01/01/2004", -1},
        {"DatesByYearThenMonth", "15/02/2004", "14/03/2004", -1},
        {"SameDate", "01/01/2004", "01/01/2004", 0},
        {"Text", "beta", "Alpha", 1},
        {"TenCharactersButNoDate", "2004-01-31", "2004-02-01", -1},
    };
    for (const auto& c : cases) {
        const int result = CSortListCtrl::CompareTexts(QString::fromLatin1(c.a),
                                                       QString::fromLatin1(c.b), collator);
        // Only the sign is compared, because the function may return a result of any size.
        const int sign = result < 0 ? -1 : (result > 0 ? 1 : 0);
        EXPECT_EQ(sign, c.sign) << c.name;
    }
}

// The standard sort needs a strict weak ordering; one that is not may read past the rows.
TEST(CSortListCtrl, ComparisonIsAStrictWeakOrdering) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QStringList texts;
    // The sample mixes numbers with leading zeros, numbers followed by text, pairs that differ
    // only in case, dates, date-like text, and a leading space or minus, so every pair of rules
    // meets.
    for (const char* text : {"", "0", "007", "7", "12", "123", "9", "10", "1a", "7abc", "abc",
                             "ABC", "beta", "31/12/2003", "01/01/2004", "2004-01-31", " 5", "-3"}) {
        texts.append(QString::fromLatin1(text));
    }
    const auto sign = [&](const QString& a, const QString& b) {
        const int result = CSortListCtrl::CompareTexts(a, b, collator);
        return result < 0 ? -1 : (result > 0 ? 1 : 0);
    };
    for (const QString& a : texts) {
        // Each text compares equal to itself, and swapping two texts flips the sign.
        EXPECT_EQ(sign(a, a), 0) << a.toStdString();
        for (const QString& b : texts) {
            EXPECT_EQ(sign(a, b), -sign(b, a)) << a.toStdString() << " / " << b.toStdString();
            for (const QString& c : texts) {
                // Order and equivalence both carry over.
                if (sign(a, b) <= 0 && sign(b, c) <= 0) {
                    // With a <= b <= c, a and c must compare as the stronger of the two steps,
                    // equal only when both steps are equal; for example, signs -1 and 0 give -1.
                    EXPECT_EQ(sign(a, c), std::min(sign(a, b), sign(b, c)))
                        << a.toStdString() << " / " << b.toStdString() << " / " << c.toStdString();
                }
            }
        }
    }
}

TEST(CSortListCtrl, HeadingsRowsSortingAndWidths) {
    MemoryProfile profile;
    {
        // 4242 is the list's id and also the profile key its widths are stored under.
        CSortListCtrl list(4242, profile);
        // Headings are "name,width" pairs separated by semicolons, and the return value is the
        // number of columns.
        EXPECT_EQ(list.SetHeadings(
                      QStringLiteral("From,80;To,80;Msg,400;Sequence,40;Time,80;Port/Node,40")),
                  6);
        EXPECT_EQ(list.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Msg"));
        EXPECT_EQ(list.columnWidth(2), 400);
        const char* rows[][6] = {
            {"N0CALL", "A", "hello", "10", "01/02/2004", "0"},
            {"K1ABC", "B", "again", "9", "31/01/2004", "1"},
            {"dl1xyz", "C", "third", "100", "01/01/2005", "0"},
        };
        for (const auto& row : rows) {
            QStringList texts;
            for (const char* text : row) {
                texts << QString::fromLatin1(text);
            }
            list.AddItem(texts);
        }
        ASSERT_EQ(list.ItemCount(), 3);

        list.SortByColumn(3);  // numbers: 9, 10, 100
        EXPECT_TRUE(list.SortAscending());
        EXPECT_EQ(list.ItemText(0, 3), QStringLiteral("9"));
        EXPECT_EQ(list.ItemText(2, 3), QStringLiteral("100"));
        // The row holding 9 was added second, so its data is 1: rows keep the index they were
        // added with through sorting.
        EXPECT_EQ(list.ItemData(0), 1);  // its index when it was added
        // Sorting the same column again reverses the direction.
        list.SortByColumn(3);
        EXPECT_FALSE(list.SortAscending());
        EXPECT_EQ(list.ItemText(0, 3), QStringLiteral("100"));
        list.SortByColumn(4);  // another column starts ascending: dates
        EXPECT_TRUE(list.SortAscending());
        EXPECT_EQ(list.ItemText(0, 4), QStringLiteral("31/01/2004"));
        EXPECT_EQ(list.horizontalHeader()->sortIndicatorSection(), 4);
        list.SortByColumn(0);
        // Case is ignored, so "dl1xyz" sorts before "K1ABC" and "N0CALL".
        EXPECT_EQ(list.ItemText(0, 0), QStringLiteral("dl1xyz"));

        list.setColumnWidth(2, 250);
    }  // saves its widths
    // Leaving the block destroyed the list, which wrote all six widths, including the changed 250,
    // under its id.
    const auto stored = profile.ReadBinary("ListCtrls", "4242");
    ASSERT_TRUE(stored);
    EXPECT_EQ(ParseColumnWidths(*stored, 6), (std::vector<int32_t>{80, 80, 250, 40, 80, 40}));

    CSortListCtrl again(4242, profile);
    again.SetHeadings(QStringLiteral("From,80;To,80;Msg,400;Sequence,40;Time,80;Port/Node,40"));
    again.LoadColumnInfo();
    EXPECT_EQ(again.columnWidth(2), 250);
    // This list has only three columns, so it keeps its heading width of 400 rather than the
    // stored 250.
    CSortListCtrl fewer(4242, profile);
    fewer.SetHeadings(QStringLiteral("From,80;To,80;Msg,400"));
    fewer.LoadColumnInfo();
    EXPECT_EQ(fewer.columnWidth(2), 400);
}

}  // namespace
}  // namespace vuzeve
