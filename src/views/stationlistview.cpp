/*
 * Builds the station list tab as a table over a sort proxy over the station model. The constructor
 * wires model, proxy and table, sets widths scaled to the font, then loads the saved widths, and
 * sorts once by column 0 ascending. Header clicks go to SortByColumn, which keeps its own column
 * and direction and hands them to the proxy. Showing and hiding the tab switch the proxy between
 * keeping the order row by row and letting it go. Menu commands carry a station id rather than a
 * row, and the alarm, map and message commands look the station up again, doing nothing when it is
 * gone.
 */
#include "views/stationlistview.h"

#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>

#include "app/commandids.h"
#include "app/vuzevedoc.h"
#include "aprs/stationdatabase.h"
#include "map/vuzeveview.h"
#include "views/airtext.h"
#include "views/stationdetails.h"
#include "views/stationlistmodel.h"
#include "views/stationsortproxy.h"
#include "views/stationtable.h"
#include "widgets/csortlistctrl.h"

namespace vuzeve {

StationListView::StationListView(CVuzeveDoc& doc, QWidget* parent)
    : QWidget(parent),
      m_doc(doc),
      m_model(new StationListModel(this)),
      m_proxy(new StationSortProxy(this)),
      m_table(new StationTable(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    setFocusProxy(m_table);

    m_proxy->setSourceModel(m_model);
    m_table->setObjectName(QStringLiteral("stationList"));
    m_table->setModel(m_proxy);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setShowGrid(true);
    m_table->setWordWrap(false);
    m_table->setSortingEnabled(false);
    m_table->setIconSize(QSize(16, 16));
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    // Rows are at least 18 pixels high, or the font height plus 4 when that is more.
    m_table->verticalHeader()->setDefaultSectionSize(std::max(18, fontMetrics().height() + 4));
    QHeaderView* header = m_table->horizontalHeader();
    header->setSectionsMovable(true);
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setSortIndicatorShown(true);
    // The scaled creation widths come first so that LoadColumnWidths, called after them, has the
    // last word.
    for (int column = 0; column < StationListModel::kColumnCount; ++column) {
        m_table->setColumnWidth(column, CreationWidth(column));
    }
    LoadColumnWidths();

    // Qt's own header sorting is off, so a click only reaches SortByColumn, which keeps the toggle
    // state.
    connect(header, &QHeaderView::sectionClicked, this, &StationListView::SortByColumn);
    connect(m_table, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // Id 0 stands for no station, for example a double-click that lands on no valid row.
        if (const int id = StationAtRow(index.row()); id != 0) {
            OpenDetails(id);
        }
    });
    connect(m_table, &QWidget::customContextMenuRequested, this, &StationListView::ShowStationMenu);

    // m_sortColumn and m_ascending start as 0 and true, so indicator and proxy agree with them
    // from the start.
    header->setSortIndicator(m_sortColumn, Qt::AscendingOrder);
    m_proxy->sort(m_sortColumn, Qt::AscendingOrder);
}

bool StationListView::event(QEvent* event) {
    // The tab's own visibility, whether or not the main window is on screen yet.
    if (event->type() == QEvent::ShowToParent) {
        m_proxy->SetLive(true);  // sorts once by the current column
    } else if (event->type() == QEvent::HideToParent) {
        m_proxy->SetLive(false);
    }
    // Passed on so the widget's normal show and hide handling still runs.
    return QWidget::event(event);
}

StationListView::~StationListView() {
    // The table is a child, destroyed by ~QWidget after this body, so it still exists while its
    // widths are saved.
    SaveColumnWidths();
}

void StationListView::SortByColumn(int column) {
    // Out-of-range columns, such as -1, leave the sort as it is.
    if (column < 0 || column >= StationListModel::kColumnCount) {
        return;
    }
    // Clicking column 3 while column 0 is sorted gives ascending; a second click on 3 gives
    // descending, a third ascending again.
    m_ascending = column == m_sortColumn ? !m_ascending : true;
    m_sortColumn = column;
    const Qt::SortOrder order = m_ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
    m_table->horizontalHeader()->setSortIndicator(column, order);
    m_proxy->sort(column, order);
}

int StationListView::StationAtRow(int row) const {
    // A row out of range gives an invalid index, whose empty data converts to 0.
    return m_proxy->index(row, 0).data(StationListModel::StationIdRole).toInt();
}

void StationListView::OpenDetails(int stationId) {
    OpenStationDetails(m_doc, stationId, window());
}

void StationListView::FindBestMap(int stationId) {
    if (const Station* station = m_doc.GetStations().FindById(stationId)) {
        CVuzeveView::OpenBestMap(m_doc, station->latitude, station->longitude);
    }
}

void StationListView::DeleteStation(int stationId) {
    m_doc.DeleteStation(stationId);
}

void StationListView::ShowStationMenu(const QPoint& position) {
    const QModelIndex index = m_table->indexAt(position);
    // A right-click below the last row hits no index, so no menu opens.
    const int id = index.isValid() ? StationAtRow(index.row()) : 0;
    if (id == 0) {
        return;
    }
    QMenu menu(this);
    QAction* details = menu.addAction(tr("Details"));
    details->setData(cmd::kStationDetails);
    // The map's own station commands; they need the map view.
    menu.addAction(tr("Track"))->setEnabled(false);
    QAction* bestMap = menu.addAction(tr("Find Best Map"));
    bestMap->setData(cmd::kFindBestMap);
    QAction* alarm = menu.addAction(tr("Alarm"));
    alarm->setData(cmd::kStationAlarm);
    alarm->setCheckable(true);
    // The check mark shows the alarm state read when the menu opens.
    alarm->setChecked(IsAlarmSet(id));
    QAction* remove = menu.addAction(tr("Delete"));
    remove->setData(cmd::kStationDelete);
    menu.addAction(tr("Draw Coverage Area"))->setEnabled(false);
    menu.addSeparator();
    QAction* message = menu.addAction(tr("Send Message"));
    message->setData(cmd::kSendMessage);
    // The station is remembered by id: a row may have moved by the time a command runs.
    QAction* chosen = menu.exec(m_table->viewport()->mapToGlobal(position));
    // Dispatch compares action pointers; a dismissed menu returns null and matches none, and the
    // disabled entries cannot be chosen.
    if (chosen == details) {
        OpenDetails(id);
    } else if (chosen == bestMap) {
        FindBestMap(id);
    } else if (chosen == alarm) {
        ToggleAlarm(id);
    } else if (chosen == remove) {
        DeleteStation(id);
    } else if (chosen == message) {
        SendMessageTo(id);
    }
}

bool StationListView::IsAlarmSet(int stationId) const {
    const Station* station = m_doc.GetStations().FindById(stationId);
    // Alarms are kept by call; a station no longer in the database counts as unmarked.
    return station != nullptr && m_doc.Alarms().IsSet(station->Call());
}

void StationListView::ToggleAlarm(int stationId) {
    if (const Station* station = m_doc.GetStations().FindById(stationId)) {
        m_doc.Alarms().Toggle(station->Call());
    }
}

void StationListView::SendMessageTo(int stationId) {
    if (const Station* station = m_doc.GetStations().FindById(stationId)) {
        // The stored call goes through DecodeAirText before it addresses the message.
        m_doc.SendMessageTo(DecodeAirText(station->Call()));
    }
}

int StationListView::CreationWidth(int column) const {
    // The widths suit digits about 5.5 pixels wide (calls, positions and times are mostly
    // digits and capitals).
    const double digit =
        m_table->fontMetrics().horizontalAdvance(QStringLiteral("0123456789")) / 10.0;
    const double scale = std::max(1.0, digit / 5.5);
    // With a 10-digit string 70 pixels wide, digit is 7.0 and scale about 1.27, so a width of 60
    // becomes 76; fonts narrower than 5.5 keep scale 1. Adding 0.5 rounds to the nearest pixel.
    return static_cast<int>(StationListModel::ColumnWidth(column) * scale + 0.5);
}

void StationListView::LoadColumnWidths() {
    CSortListCtrl::LoadColumnInfo(*m_table, m_doc.GetProfile(), kListId);
}

void StationListView::SaveColumnWidths() {
    CSortListCtrl::SaveColumnInfo(*m_table, m_doc.GetProfile(), kListId);
}

void StationListView::OnPortsChanged() {}

}  // namespace vuzeve
