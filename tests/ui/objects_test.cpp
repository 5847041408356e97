// The operator's own objects in the program: the "Object Properties" dialog, the Objects menu
// and "Create Object Here", MyObjects.dat at start and clean-up, and an object going out over
// the engine simulator and coming back as a heard object.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimeEdit>
#include <QTimer>
#include <deque>
#include <fstream>

#include "app/commandids.h"
#include "aprs/myobject.h"
#include "aprs/myobjectproperties.h"
#include "aprs/objectlist.h"
#include "aprs/selectobjectdialog.h"
#include "base/binaryio.h"
#include "documentfixture.h"
#include "enginesimprocess.h"
#include "map/vuzeveview.h"
#include "views/stationlistmodel.h"
#include "views/stationlistview.h"
#include "widgets/qelfullmask.h"

namespace vuzeve {
namespace {

using test::DocumentFixture;

// Converts with Latin-1, one byte to one character, because the position mask texts below hold a
// byte above 0x7F that has to arrive as a single QString character; the comment field uses
// fromUtf8 instead.
QString Latin1(const char* text) {
    return QString::fromLatin1(text);
}

// Looks a child up by its objectName. A missing child is recorded as a non-fatal failure naming
// it, and null goes back to the caller.
template <typename T>
T* Child(QWidget* parent, const char* name) {
    T* child = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Fills the dialog's fields (null leaves a field as it is).
struct Entry {
    // Each field's default (null, -1 or an invalid QDate/QTime) means "leave the dialog's value
    // alone". The designated initializers used in the cases must follow this declaration order.
    const char* name = nullptr;
    const char* latitude = nullptr;
    const char* longitude = nullptr;
    int symbolIndex = -1;
    const char* comment = nullptr;
    int interval = -1;
    QDate date = {};
    QTime time = {};
};

// Writes only the fields an Entry sets, so a case can change one field and keep what the dialog
// loaded from the object for the rest.
void Fill(MyObjectProperties& dialog, const Entry& e) {
    if (e.name) {
        Child<QLineEdit>(&dialog, "name")->setText(Latin1(e.name));
    }
    if (e.latitude) {
        Child<QELFULLMASK>(&dialog, "latitude")->SetText(Latin1(e.latitude));
    }
    if (e.longitude) {
        Child<QELFULLMASK>(&dialog, "longitude")->SetText(Latin1(e.longitude));
    }
    if (e.symbolIndex >= 0) {
        // The combo's item data is the symbol index, not the row. findData returns -1 for an index
        // that is not listed, and that clears the selection.
        auto* symbol = Child<QComboBox>(&dialog, "symbol");
        symbol->setCurrentIndex(symbol->findData(e.symbolIndex));
    }
    if (e.comment) {
        // The comment is read as UTF-8, unlike the Latin-1 name and position texts, so the stored
        // bytes can be compared one for one in OkStoresEveryField.
        Child<QLineEdit>(&dialog, "comment")->setText(QString::fromUtf8(e.comment));
    }
    if (e.interval >= 0) {
        Child<QSpinBox>(&dialog, "txEvery")->setValue(e.interval);
    }
    if (e.date.isValid()) {
        Child<QDateEdit>(&dialog, "date")->setDate(e.date);
    }
    if (e.time.isValid()) {
        Child<QTimeEdit>(&dialog, "time")->setTime(e.time);
    }
}

// Answers the modal windows the program opens, in turn, the way an operator would. Each step
// waits for a modal window of its type; its action runs queued, so a window it opens in turn
// (a refusal, a confirmation) is answered by the next step.
class ModalDriver {
public:
    // Polls every 10 ms. The timer fires only while an event loop runs, which includes the nested
    // loop of a modal exec(). That is why trigger() or OnNewObject() can be called plainly, and
    // the steps are answered before it returns.
    ModalDriver() {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { Poll(); });
        m_timer.start(10);
    }

    // A step returns false while the active modal window is not a T, so it stays first in line
    // until such a window appears. The action is queued with the window as context: it runs after
    // Poll returns, from the modal's own loop, and is dropped if the window is gone first.
    template <typename T>
    ModalDriver& Then(std::function<void(T&)> action) {
        m_steps.push_back([action](QWidget* modal) {
            T* window = qobject_cast<T*>(modal);
            if (window == nullptr) {
                return false;
            }
            QTimer::singleShot(0, window, [action, window] { action(*window); });
            return true;
        });
        return *this;
    }
    // True once every queued step has matched a window. Tests check it after the command returns,
    // so a window that never opened shows up as a failure.
    bool Done() const { return m_steps.empty(); }

private:
    // Only the front step is tried, so steps match windows strictly in the order they were added.
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        // Either no modal window is open or the window was just answered. In both cases the
        // unanswered-window timer is reset.
        if (modal == nullptr || modal == m_last) {
            m_waited.invalidate();
            return;
        }
        // A window no step answers would block the test for ever: fail and close it.
        if (!m_waited.isValid()) {
            m_waited.start();
        } else if (m_waited.elapsed() > 5000) {
            ADD_FAILURE() << "unanswered window " << modal->metaObject()->className();
            m_waited.invalidate();
            QTimer::singleShot(0, modal, [modal] { modal->close(); });
            return;
        }
        if (!m_steps.empty() && m_steps.front()(modal)) {
            m_waited.invalidate();
            // The step is consumed only when it matched. A non-matching window keeps the timer
            // running toward the 5000 ms failure.
            m_steps.pop_front();
            // The same window again only after it has been answered (it may stay open).
            m_last = modal;
            // m_last is cleared one event-loop pass later. A dialog that stays open after a
            // refusal, as in NewObjectIsKeptAndSavedWhenAccepted, can then be matched by a later
            // step.
            QTimer::singleShot(0, &m_timer, [this] { m_last = nullptr; });
        }
    }

    QTimer m_timer;
    // Pending steps, front first. Each returns whether it took the window.
    std::deque<std::function<bool(QWidget*)>> m_steps;
    // A QPointer, so it reads as null once the answered window is destroyed.
    QPointer<QWidget> m_last;
    // Invalid while nothing is waiting; started when a new modal window first goes unanswered.
    QElapsedTimer m_waited;
};

// Calls accept() directly instead of clicking a button. In the refusal cases the dialog is still
// visible afterwards, so its accept() is where the fields are checked.
void ClickOk(QDialog& dialog) {
    dialog.accept();
}

// --- The dialog on its own --------------------------------------------------------------

TEST(ObjectPropertiesDialog, OpensWithTheObjectsValuesAndEveryDefinedSymbol) {
    MyObject object;
    object.SetName("CAR");
    object.SetBeacon("Parked");
    // Degrees become degrees and minutes: 0.5983 * 60 = 35.898, shown as 35.90 north; 0.97 * 60 =
    // 58.2, shown as 58.20 west for the negative longitude.
    object.SetPosition(40.5983, -22.97);
    object.SetSymbolIndex(94 + 15);  // alternate '0', an overlay circle
    // The fourth field is the day: the date edit shows 9 January, not the 5 in the third field.
    object.timeStamp = {2026, 1, 5, 9, 14, 5, 30, 0};
    object.interval = 10;
    MyObjectProperties dialog(object);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Object Properties"));
    EXPECT_EQ(Child<QLineEdit>(&dialog, "name")->text(), QStringLiteral("CAR"));
    EXPECT_EQ(Child<QLineEdit>(&dialog, "comment")->text(), QStringLiteral("Parked"));
    EXPECT_EQ(Child<QELFULLMASK>(&dialog, "latitude")->text(), Latin1("N 40\xB0"
                                                                      "35.90'"));
    EXPECT_EQ(Child<QELFULLMASK>(&dialog, "longitude")->text(), Latin1("W 022\xB0"
                                                                       "58.20'"));
    EXPECT_EQ(Child<QDateEdit>(&dialog, "date")->date(), QDate(2026, 1, 9));
    EXPECT_EQ(Child<QTimeEdit>(&dialog, "time")->time(), QTime(14, 5, 30));
    EXPECT_EQ(Child<QSpinBox>(&dialog, "txEvery")->value(), 10);

    auto* symbol = Child<QComboBox>(&dialog, "symbol");
    EXPECT_EQ(symbol->currentData().toInt(), 94 + 15);
    // Every primary row, then the alternate rows that have a name.
    int alternate = 0;
    // Counts the alternate-table rows whose name is not "Undefined". Only those are offered after
    // the full primary table.
    for (int row = 0; row < SymbolTable::kRows; ++row) {
        alternate += SymbolTable::Name('\\', SymbolTable::kFirstCode + row) != "Undefined";
    }
    ASSERT_EQ(symbol->count(), SymbolTable::kRows + alternate);
    EXPECT_EQ(symbol->itemData(0).toInt(), 0);
    // Row 29 is "Car"; the on-air test sends index 29 and hears symbol code '>' back.
    EXPECT_EQ(symbol->itemText(29), QStringLiteral("Car"));
    // Item data is the symbol index itself, so the first alternate entry, right after the primary
    // rows, carries kRows as its data.
    EXPECT_EQ(symbol->itemData(SymbolTable::kRows).toInt(), SymbolTable::kRows);
    EXPECT_EQ(symbol->itemText(SymbolTable::kRows), QStringLiteral("Emergency"));
    for (int i = 0; i < symbol->count(); ++i) {
        ASSERT_FALSE(symbol->itemIcon(i).isNull()) << i;
        if (i >= SymbolTable::kRows) {
            ASSERT_NE(symbol->itemText(i), QStringLiteral("Undefined")) << i;
        }
    }
}

TEST(ObjectPropertiesDialog, NewObjectShowsTheEmptyTemplates) {
    MyObject object;
    // A new object starts at zero with the north and east hemisphere letters in both masks.
    MyObjectProperties dialog(object);
    EXPECT_EQ(Child<QELFULLMASK>(&dialog, "latitude")->text(), Latin1("N 00\xB0"
                                                                      "00.00'"));
    EXPECT_EQ(Child<QELFULLMASK>(&dialog, "longitude")->text(), Latin1("E 000\xB0"
                                                                       "00.00'"));
}

TEST(ObjectPropertiesDialog, OkStoresEveryField) {
    MyObject object;
    MyObjectProperties dialog(object);
    // The masks turn into signed degrees: S 33°48.00' gives -(33 + 48/60) = -33.8, and E
    // 151°12.50' gives 151 + 12.5/60 = 151.2083….
    Fill(dialog, {.name = "LEADERSHIP",
                  .latitude = "S 33\xB0"
                              "48.00'",
                  .longitude = "E 151\xB0"
                               "12.50'",
                  .symbolIndex = 94,
                  .comment = "Meeting point \xC3\xA9",
                  .interval = 15,
                  .date = QDate(2026, 2, 1),
                  .time = QTime(0, 30, 15)});
    ClickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(object.Name(), "LEADERSHIP");
    EXPECT_EQ(object.beacon, "Meeting point \xC3\xA9");
    EXPECT_DOUBLE_EQ(object.latitude, -33.8);
    EXPECT_DOUBLE_EQ(object.longitude, 151.20833333333334);
    // The alternate "Emergency" symbol: the backslash table, row 0.
    EXPECT_EQ(object.symbolTable, '\\');
    // Symbol index 94 selects the backslash table, code 0, the "Emergency" entry shown first among
    // the alternates.
    EXPECT_EQ(object.symbolCode, 0);
    EXPECT_EQ(object.interval, 15);
    // The countdown starts at the interval. In the on-air test, interval 2 sends nothing on the
    // first minute tick and sends on the second.
    EXPECT_EQ(object.countdown, 15);
    // The third field is the weekday, 0 here for Sunday 1 February. The seconds typed into the
    // time edit are kept.
    EXPECT_EQ(object.timeStamp, (SystemTime{2026, 2, 0, 1, 0, 30, 15, 0}));
}

TEST(ObjectPropertiesDialog, TypedPositionGoesThroughTheMask) {
    MyObject object;
    MyObjectProperties dialog(object);
    dialog.show();
    auto* latitude = Child<QELFULLMASK>(&dialog, "latitude");
    latitude->setFocus();
    // The cursor goes to the hemisphere place. "S" replaces N, "4" fills the first degree digit,
    // and the refused "x" raises the balloon without moving on.
    latitude->setCursorPosition(0);
    // "x" is refused where a digit belongs; the rest fills the places in turn.
    QTest::keyClicks(latitude, QStringLiteral("S4x"));
    EXPECT_NE(latitude->Balloon(), nullptr);
    QTest::keyClicks(latitude, QStringLiteral("0"));
    // The second "0" lands on the second degree digit, so the degrees read 40 and the minutes keep
    // their template zeros.
    EXPECT_EQ(latitude->text(), Latin1("S 40\xB0"
                                       "00.00'"));
}

struct RefusalCase {
    const char* name;
    Entry entry;
    const char* refusal;
};

// Each RefusalCase fills the dialog from a known object and expects exactly one refusal.
class ObjectPropertiesRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ObjectPropertiesRefusal, KeepsTheDialogOpenAndTheObjectUnchanged) {
    MyObject object;
    object.SetName("KEEP");
    object.SetPosition(10.0, 20.0);
    object.interval = 5;
    const MyObject before = object;
    MyObjectProperties dialog(object);
    QStringList refusals;
    // The refusal hook replaces the message box, so no modal window blocks the test and each
    // refusal text is collected.
    dialog.SetRefusalBox([&](const QString& text) { refusals.append(text); });
    dialog.show();
    Fill(dialog, GetParam().entry);
    ClickOk(dialog);
    ASSERT_EQ(refusals.size(), 1);
    // Only the prefix is compared, so the refusal may carry more text after the expected words.
    EXPECT_EQ(refusals[0].toStdString().substr(0, std::string(GetParam().refusal).size()),
              GetParam().refusal);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(object.Name(), before.Name());
    EXPECT_EQ(object.latitude, before.latitude);
    // Unchanged fields show that nothing is written to the object until every check passes. The
    // cases that also set an interval prove that a valid field does not leak through either.
    EXPECT_EQ(object.interval, before.interval);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectPropertiesRefusal,
    ::testing::Values(RefusalCase{"EmptyName", {.name = "", .interval = 9}, "Name is Required!"},
                      RefusalCase{"BlankName", {.name = "   "}, "Name is Required!"},
                      RefusalCase{"NoLatitude",
                                  {.name = "NEW",
                                   .latitude = "N 00\xB0"
                                               "00.00'",
                                   .interval = 9},
                                  "Latitude is Required!"},
                      RefusalCase{"SouthZeroIsNoLatitude",
                                  {.name = "NEW",
                                   .latitude = "S 00\xB0"
                                               "00.00'"},
                                  "Latitude is Required!"},
                      RefusalCase{"NoLongitude",
                                  {.name = "NEW",
                                   .longitude = "W 000\xB0"
                                                "00.00'"},
                                  "Longitude is Required!"},
                      RefusalCase{"LatitudeBeyondThePole",
                                  {.name = "NEW",
                                   .latitude = "N 90\xB0"
                                               "00.01'"},
                                  "Latitude is Invalid!"},
                      RefusalCase{"LatitudeMinutesOver59",
                                  {.name = "NEW",
                                   .latitude = "N 40\xB0"
                                               "75.00'"},
                                  "Latitude is Invalid!"},
                      RefusalCase{"LongitudeBeyond180",
                                  {.name = "NEW",
                                   .longitude = "E 181\xB0"
                                                "00.00'"},
                                  "Longitude is Invalid!"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The document's commands ------------------------------------------------------------

std::vector<uint8_t> ObjectsFile(const DocumentFixture& f) {
    // MyObjects.dat holds four bytes followed by fixed-size records, so its size gives the number
    // of objects saved.
    return test::ReadTestFile(f.data.File("MyObjects.dat"));
}

TEST(ObjectCommands, NewObjectIsKeptAndSavedWhenAccepted) {
    DocumentFixture f;
    QAction* command = f.frame.CommandAction(cmd::kNewObject);
    f.frame.UpdateCommandStates();
    ASSERT_TRUE(command->isEnabled());
    // Edit needs an object to pick, so it stays disabled on an empty list while New is enabled.
    EXPECT_FALSE(f.frame.CommandAction(cmd::kEditObject)->isEnabled());

    QStringList refusals;
    ModalDriver driver;
    // The first OK with an empty name is refused, the error box is dismissed, and the same dialog,
    // still open, is filled properly and accepted.
    driver
        .Then<MyObjectProperties>([](MyObjectProperties& d) {
            Fill(d, {.name = ""});
            ClickOk(d);
        })
        .Then<QMessageBox>([&](QMessageBox& box) {
            refusals.append(box.windowTitle() + u':' + box.text());
            box.button(QMessageBox::Ok)->click();
        })
        .Then<MyObjectProperties>([](MyObjectProperties& d) {
            Fill(d, {.name = "CAR",
                     .latitude = "N 40\xB0"
                                 "35.90'",
                     .longitude = "E 022\xB0"
                                  "58.20'",
                     .interval = 10});
            ClickOk(d);
        });
    command->trigger();
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(refusals, QStringList{QStringLiteral("Error:Name is Required!")});
    ObjectList& objects = f.doc.GetObjects();
    ASSERT_EQ(objects.Count(), 1u);
    EXPECT_EQ(objects.At(0)->Name(), "CAR");
    // Saved at once, not only at clean-up.
    EXPECT_EQ(ObjectsFile(f).size(), 4 + ObjectList::kRecordSize);
    f.frame.UpdateCommandStates();
    EXPECT_TRUE(f.frame.CommandAction(cmd::kEditObject)->isEnabled());
    EXPECT_TRUE(f.frame.CommandAction(cmd::kDeleteObject)->isEnabled());
}

TEST(ObjectCommands, CancelledNewObjectIsRemoved) {
    DocumentFixture f;
    ModalDriver driver;
    driver.Then<MyObjectProperties>([](MyObjectProperties& d) {
        Fill(d, {.name = "GONE"});
        d.reject();
    });
    // The document adds the object before showing the dialog; cancelling takes it out again,
    // leaving none.
    f.doc.OnNewObject();
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(f.doc.GetObjects().Count(), 0u);
}

// A map with a picture 10 pixels per degree from 50°N 0°E: pixel (100, 50) is 45°N 10°E.
TEST(ObjectCommands, CreateObjectHereStartsAtTheMapPointUnderTheMouse) {
    DocumentFixture f;
    test::TempDir maps;
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString picture = QString::fromStdString(maps.File("here.bmp"));
    ASSERT_TRUE(image.save(picture));
    // The two corners are 50°N 0°E and 40°N 20°E over 200 by 100 pixels, giving 10 pixels per
    // degree both ways: x 100 is 0 + 100/10 = 10°E, and y 50 is 50 - 50/10 = 45°N.
    std::ofstream(maps.File("here.inf"))
        << "50.00.00N,000.00.00E\r\n40.00.00N,020.00.00E\r\nhere\r\n";
    f.frame.resize(800, 600);
    f.frame.show();
    CVuzeveView& view = f.frame.FirstMapView();
    ASSERT_TRUE(view.LoadMap(picture));
    // Lets the shown frame lay out the loaded map before the mouse position is read as a map
    // point.
    QApplication::processEvents();
    QTest::mouseMove(view.viewport(), QPoint(100, 50));
    // The command is enabled only with the mouse over the map, which the mouseMove provides.
    ASSERT_TRUE(view.IsCommandEnabled(cmd::kCreateObjectHere));

    QString latitude;
    QString longitude;
    ModalDriver driver;
    driver.Then<MyObjectProperties>([&](MyObjectProperties& d) {
        latitude = Child<QELFULLMASK>(&d, "latitude")->text();
        longitude = Child<QELFULLMASK>(&d, "longitude")->text();
        Fill(d, {.name = "HERE"});
        ClickOk(d);
    });
    view.OnCommand(cmd::kCreateObjectHere);
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(latitude, Latin1("N 45\xB0"
                               "00.00'"));
    EXPECT_EQ(longitude, Latin1("E 010\xB0"
                                "00.00'"));
    ASSERT_EQ(f.doc.GetObjects().Count(), 1u);
    EXPECT_NEAR(f.doc.GetObjects().At(0)->latitude, 45.0, 1e-9);
    EXPECT_NEAR(f.doc.GetObjects().At(0)->longitude, 10.0, 1e-9);
}

// Two objects, then Edit or Delete of the second one picked from the list.
class ObjectPickTest : public ::testing::Test {
protected:
    // Two objects created through the list itself, with no dialog and no file written, so the pick
    // dialog lists them in this order.
    ObjectPickTest() {
        for (const char* name : {"FIRST", "SECOND"}) {
            MyObject* object = f.doc.GetObjects().New();
            object->SetName(name);
            object->SetPosition(40.0, 22.0);
        }
    }

    // Returns the driver so a test can chain the step that follows the pick. An ASSERT inside the
    // lambda leaves only the lambda.
    ModalDriver& PickSecond() {
        return driver.Then<SelectObjectDialog>([](SelectObjectDialog& pick) {
            auto* list = pick.findChild<QListWidget*>();
            ASSERT_EQ(list->count(), 2);
            EXPECT_TRUE(list->item(1)->text().startsWith(QStringLiteral("SECOND")));
            list->setCurrentRow(1);
            pick.accept();
        });
    }

    DocumentFixture f;
    ModalDriver driver;
};

TEST_F(ObjectPickTest, EditChangesThePickedObjectAndSaves) {
    PickSecond().Then<MyObjectProperties>([](MyObjectProperties& d) {
        EXPECT_EQ(Child<QLineEdit>(&d, "name")->text(), QStringLiteral("SECOND"));
        Fill(d, {.name = "RENAMED", .interval = 30});
        ClickOk(d);
    });
    f.doc.OnEditObject();
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(f.doc.GetObjects().At(0)->Name(), "FIRST");
    EXPECT_EQ(f.doc.GetObjects().At(1)->Name(), "RENAMED");
    EXPECT_EQ(f.doc.GetObjects().At(1)->interval, 30);
    // Both records are rewritten after the edit, the untouched first one included.
    EXPECT_EQ(ObjectsFile(f).size(), 4 + 2 * ObjectList::kRecordSize);
}

TEST_F(ObjectPickTest, DeleteAsksFirstAndRemovesOnlyOnYes) {
    // The same driver is used twice. After No nothing is removed; after Yes only SECOND goes, and
    // the file is rewritten with one record.
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        QString asked;
        PickSecond().Then<QMessageBox>([&asked, answer](QMessageBox& box) {
            asked = box.text();
            box.button(answer)->click();
        });
        f.doc.OnDeleteObject();
        EXPECT_TRUE(driver.Done());
        EXPECT_TRUE(asked.contains(QStringLiteral("SECOND"))) << asked.toStdString();
    }
    ASSERT_EQ(f.doc.GetObjects().Count(), 1u);
    EXPECT_EQ(f.doc.GetObjects().At(0)->Name(), "FIRST");
    EXPECT_EQ(ObjectsFile(f).size(), 4 + ObjectList::kRecordSize);
}

TEST(ObjectCommands, TheDocumentLoadsTheObjectsAtStartAndSavesThemAtCleanUp) {
    test::TempDir data;
    const std::vector<uint8_t> golden = test::ReadTestFile("myobjects_golden.dat");
    ASSERT_TRUE(WriteFileAtomically(data.File("MyObjects.dat"), golden));
    MemoryProfile profile;
    ManualClock clock;
    CVuzeveDoc doc(profile, clock, data.Path());
    CMainFrame frame(doc);
    // Refusing the retry question keeps a failed engine connection from opening a modal window
    // that nobody answers.
    doc.SetRetryQuestion([] { return false; });
    doc.SetEngineOverride({QStringLiteral("127.0.0.1"), 1});
    // A clean-up before the objects were loaded leaves the file alone.
    {
        CVuzeveDoc early(profile, clock, data.Path());
        early.DeleteContents();
    }
    EXPECT_EQ(test::ReadTestFile(data.File("MyObjects.dat")), golden);
    // The objects are loaded here, when the document is set up for the frame, not at construction.
    doc.OnNewDocument(frame, frame.FirstMapView());
    frame.AttachDocument();
    ASSERT_EQ(doc.GetObjects().Count(), 2u);
    EXPECT_EQ(doc.GetObjects().At(1)->Name(), "LEADERSHIP");
    // With the file removed, the bytes found after clean-up can only have come from this save.
    // They match the golden file exactly, and the list is then emptied.
    std::filesystem::remove(data.File("MyObjects.dat"));
    doc.DeleteContents();
    EXPECT_EQ(test::ReadTestFile(data.File("MyObjects.dat")), golden);
    EXPECT_EQ(doc.GetObjects().Count(), 0u);
}

// --- On the air -------------------------------------------------------------------------

TEST(ObjectOnTheAir, NewObjectGoesOutAtItsIntervalAndItsEchoIsAHeardObject) {
    EngineSimProcess sim{{QStringLiteral("--ports"), QStringLiteral("2;Port1;Port2;")}};
    DocumentFixture f(
        sim.Port(), [] { return false; },
        [](MemoryProfile& profile) {
            profile.WriteText("SETTINGS", "MYCALL", "DL1ABC-7");
            profile.WriteText("SETTINGS", "VIAPATH", "WIDE2-2");
            // No own beacon in this test.
            profile.WriteInt("SETTINGS", "POSEVERY", 1000);
        });
    ASSERT_TRUE(f.doc.IsConnected());
    ASSERT_TRUE(WaitFor([&] { return f.doc.Ports().Count() == 2; }));

    ModalDriver driver;
    driver.Then<MyObjectProperties>([](MyObjectProperties& d) {
        Fill(d, {.name = "CAR",
                 .latitude = "N 40\xB0"
                             "35.90'",
                 .longitude = "E 022\xB0"
                              "58.20'",
                 .symbolIndex = 29,
                 .interval = 2,
                 .date = QDate(2026, 1, 9),
                 .time = QTime(14, 5)});
        ClickOk(d);
    });
    f.doc.OnNewObject();
    ASSERT_TRUE(driver.Done());

    const auto objectFrames = [&] {
        QList<QJsonObject> out;
        // Object frames are picked out of everything the simulator received by the ';' in their
        // data.
        for (const QJsonObject& frame : sim.Received()) {
            if (frame.value(QStringLiteral("data")).toString().contains(u';')) {
                out.append(frame);
            }
        }
        return out;
    };
    f.doc.OnMinuteTick();
    // Gives a frame sent too early time to reach the simulator, so the empty check means
    // something.
    QTest::qWait(100);
    EXPECT_TRUE(objectFrames().isEmpty());
    f.doc.OnMinuteTick();
    // Interval 2 means the second tick sends, once on each of the two ports, in port order.
    ASSERT_TRUE(WaitFor([&] { return objectFrames().size() == 2; }));
    const QList<QJsonObject> sent = objectFrames();
    for (int port = 0; port < 2; ++port) {
        const QJsonObject& frame = sent[port];
        EXPECT_EQ(frame.value(QStringLiteral("port")).toInt(), port);
        EXPECT_EQ(frame.value(QStringLiteral("from")).toString(), QStringLiteral("DL1ABC-7"));
        EXPECT_EQ(frame.value(QStringLiteral("to")).toString(), QStringLiteral("DAR001"));
        // The fixture's clock runs on UTC.
        EXPECT_EQ(frame.value(QStringLiteral("kind")).toString(), QStringLiteral("V"));
        EXPECT_TRUE(
            frame.value(QStringLiteral("data")).toString().contains(QStringLiteral("WIDE2-2")));
        // The name is padded to nine characters, '*' marks the object live, 091405z is day 09
        // 14:05 UTC, and '/' with '>' are the primary table and the Car symbol code.
        EXPECT_TRUE(frame.value(QStringLiteral("data"))
                        .toString()
                        .endsWith(QStringLiteral(";CAR      *091405z4035.90N/02258.20E>")));
    }

    // The engine reports the frames it sent; they come back as an object of ours.
    StationDatabase& stations = f.doc.GetStations();
    // Heard objects are looked up by the padded name and the sender's call. The echo arrives
    // asynchronously, hence the wait.
    ASSERT_TRUE(WaitFor([&] { return stations.FindObject("CAR      ", "DL1ABC-7") != nullptr; }));
    const Station& heard = *stations.FindObject("CAR      ", "DL1ABC-7");
    EXPECT_EQ(heard.type, kObject);
    EXPECT_NEAR(heard.latitude, 40.5983, 1e-3);
    EXPECT_NEAR(heard.longitude, 22.97, 1e-3);
    EXPECT_EQ(heard.symbolCode, '>');
    StationListModel& list = *f.doc.GetStationListView()->Model();
    ASSERT_TRUE(WaitFor([&] { return list.rowCount() == 1; }));
    // The station list shows the name with its padding, so it is trimmed before comparing.
    EXPECT_EQ(list.index(0, 0).data().toString().trimmed(), QStringLiteral("CAR"));
}

}  // namespace
}  // namespace vuzeve
