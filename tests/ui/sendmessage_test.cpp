// "Send Message" from a station's menu on the map and in the station list, and from the
// Actions menu: the Msg tab, addressed, with the keyboard where the operator types next.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "app/commandids.h"
#include "aprs/stationdatabase.h"
#include "documentfixture.h"
#include "engine/monitortext.h"
#include "map/vuzeveview.h"
#include "mapfixture.h"
#include "messaging/msgtextctrl.h"
#include "messaging/msgview.h"
#include "stationlistmenu.h"
#include "views/stationlistview.h"
#include "views/stationsortproxy.h"
#include "views/stationtable.h"

namespace vuzeve {
namespace {

using test::MapFixture;

TEST(SendMessage, OpensTheMsgTabAddressedToTheStation) {
    // ActionsMenu has no station to address, so the addressee field keeps its old text and the
    // focus goes to it rather than to the message text.
    enum class From { MapMenu, ListMenu, ActionsMenu, ActionsMenuWithListRow };
    const struct {
        const char* name;
        From from;
        const char* addressee;
        bool focusOnText;  // else on the addressee
    } cases[] = {
        {"MapStationMenu", From::MapMenu, "N0CALL-9", true},
        {"ListStationMenu", From::ListMenu, "N0CALL-9", true},
        {"ActionsMenuNoStation", From::ActionsMenu, "", false},
        {"ActionsMenuListRow", From::ActionsMenuWithListRow, "N0CALL-9", true},
    };
    for (const auto& c : cases) {
        MapFixture m;
        QApplication::setActiveWindow(&m.f.frame);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m.f.frame)) << c.name;
        // Feeds one monitored frame from N0CALL-9, so that station exists on the map and as the
        // station list's only row.
        m.f.doc.OnMonitoredFrame(FormatEngineMonitorText(0, "N0CALL-9", "APRS", "WIDE1-1",
                                                         "!4500.00N/01000.00E>Hello", 12, 0, 0),
                                 0, 0);
        MsgView& messages = *m.f.doc.GetMsgView();
        // The "OLD" preset shows whether a case changed the addressee: the case with no station
        // must leave it as it is.
        messages.AddresseeEdit()->setText(QStringLiteral("OLD"));
        StationListView& list = *m.f.doc.GetStationListView();
        switch (c.from) {
            case From::MapMenu: {
                // The runner receives the built menu and triggers each enabled action whose data
                // is kSendMessage.
                m.view->SetMenuRunner([](QMenu& menu, const QPoint&) {
                    for (QAction* action : menu.actions()) {
                        if (action->data().toInt() == cmd::kSendMessage && action->isEnabled()) {
                            action->trigger();
                        }
                    }
                });
                const QPoint at(100, 50);
                QContextMenuEvent event(QContextMenuEvent::Mouse, at,
                                        m.view->viewport()->mapToGlobal(at));
                QApplication::sendEvent(m.view->viewport(), &event);
                break;
            }
            case From::ListMenu: {
                // The station list is made the active view, and pending events are processed,
                // before its menu is used.
                m.f.doc.ActivateView(m.f.doc.IndexOfView(&list));
                QApplication::processEvents();
                test::ChooseOnStationListMenu(list, QStringLiteral("Send Message"));
                break;
            }
            case From::ActionsMenu:
                m.f.frame.RunCommand(cmd::kSendMessage);
                break;
            case From::ActionsMenuWithListRow:
                m.f.doc.ActivateView(m.f.doc.IndexOfView(&list));
                // Selecting row 0 gives RunCommand the station to address; ActionsMenu runs the
                // same command with no row selected.
                list.Table()->selectRow(0);
                m.f.frame.RunCommand(cmd::kSendMessage);
                break;
        }
        // Every path must end with the Msg view active and its tab selected in the frame.
        EXPECT_EQ(m.f.doc.GetActiveView(), &messages) << c.name;
        EXPECT_EQ(m.f.frame.SelectedTab(), m.f.doc.IndexOfView(&messages)) << c.name;
        EXPECT_EQ(messages.AddresseeEdit()->text(),
                  *c.addressee ? QString::fromLatin1(c.addressee) : QStringLiteral("OLD"))
            << c.name;
        // The keyboard goes where the window's focus is once a menu has closed (offscreen,
        // the window has to be activated again by hand).
        QWidget* typing =
            c.focusOnText ? static_cast<QWidget*>(messages.TextEdit()) : messages.AddresseeEdit();
        // The frame's focus widget is checked first. The window is then activated again so that
        // the application-wide focus widget can be awaited as well.
        EXPECT_EQ(m.f.frame.focusWidget(), typing) << c.name;
        QApplication::setActiveWindow(&m.f.frame);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == typing; }))
            << c.name;
        // The addressee text is selected only when the focus lands on it, so that the operator's
        // next keystroke replaces the old value.
        EXPECT_EQ(messages.AddresseeEdit()->hasSelectedText(), !c.focusOnText) << c.name;
    }
}

}  // namespace
}  // namespace vuzeve
