#pragma once

// The station list's station menu, used as the operator uses it: opened on the first row,
// an entry highlighted and Return pressed.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QString>
#include <QTest>
#include <QTimer>

#include "views/stationlistview.h"
#include "views/stationsortproxy.h"
#include "views/stationtable.h"

namespace vuzeve::test {

// Opens the menu and chooses the entry `text` (none when empty or not offered); returns what
// was offered, each entry as its text, "+" when enabled or "-", "*" when checked, and ";".
inline QString ChooseOnStationListMenu(StationListView& view, const QString& text) {
    QString offered;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) {
                continue;
            }
            offered += action->text() + QLatin1Char(action->isEnabled() ? '+' : '-') +
                       (action->isCheckable() && action->isChecked() ? u"*;" : u";");
            if (!text.isEmpty() && action->text() == text) {
                chosen = action;
            }
        }
        if (chosen == nullptr) {
            menu->close();
            return;
        }
        menu->setActiveAction(chosen);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    const QRect row = view.Table()->visualRect(view.Proxy()->index(0, 0));
    Q_EMIT view.Table()->customContextMenuRequested(row.center());
    return offered;
}

}  // namespace vuzeve::test
