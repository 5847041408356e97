/*
 * A table model over the spot store with one row per spot and six text columns. Cells are read
 * from the store on each request. The store's before-and-after notices are passed to Qt as
 * begin/end row insertions, removals and resets, so attached views stay in step. The frequency
 * column also offers a numeric sort key.
 */
#include "views/dxlistmodel.h"

#include <array>
#include <limits>
#include <string>

#include "aprs/decimaltext.h"
#include "views/airtext.h"
#include "views/dxspot.h"
#include "views/dxspotstore.h"
#include "widgets/csortlistctrl.h"

namespace vuzeve {

namespace {

// Titles in the order of the Column enum; headerData indexes them by section.
constexpr std::array<const char*, DxListModel::kColumnCount> kTitles = {
    "Station", "Frequency", "Info", "GMT", "Author", "Heard By"};

}  // namespace

DxListModel::DxListModel(DxSpotStore& store, QObject* parent)
    : QAbstractTableModel(parent), m_store(store) {
    // Registered for the model's whole life and removed in the destructor, so the store never
    // notifies a model that has been destroyed.
    m_store.AddListener(this);
}

DxListModel::~DxListModel() {
    m_store.RemoveListener(this);
}

// Column order differs from the file's field order; columns outside the enum give an empty string.
QString DxListModel::CellText(const DxSpot& spot, int column) {
    switch (column) {
        case kStation:
            return DecodeAirText(spot.dxStation);
        case kFrequency:
            return DecodeAirText(spot.frequency);
        case kInfo:
            return DecodeAirText(spot.comment);
        case kGmt:
            return DecodeAirText(spot.spotTime);
        case kAuthor:
            return DecodeAirText(spot.spotter);
        case kHeardBy:
            return DecodeAirText(spot.heardBy);
        default:
            return {};
    }
}

double DxListModel::FrequencyKey(const DxSpot& spot) {
    const std::string& text = spot.frequency;
    const size_t start = text.find_first_not_of(' ');
    // Leading spaces are skipped. An empty or all-space text, or one that starts with a non-digit,
    // gets the largest double, so for example "?" sorts after "14025.0".
    if (start == std::string::npos || text[start] < '0' || text[start] > '9') {
        return std::numeric_limits<double>::max();
    }
    // Read without the C library, whose decimal point follows the user's locale.
    return ReadLeadingFraction(text, start, 1e12);
}

int DxListModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : static_cast<int>(m_store.Count());
}

int DxListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant DxListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    // The store may return null for a row it no longer holds; such a cell is empty.
    const DxSpot* spot = m_store.At(static_cast<size_t>(index.row()));
    if (spot == nullptr) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return CellText(*spot, index.column());
        // Only the frequency column gives a sort key; every other column returns an empty value
        // for this role.
        case CSortListCtrl::SortKeyRole:
            if (index.column() == kFrequency) {
                return FrequencyKey(*spot);
            }
            return {};
        default:
            return {};
    }
}

QVariant DxListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < kColumnCount) {
        return QString::fromLatin1(kTitles[static_cast<size_t>(section)]);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void DxListModel::OnSpotAboutToBeAppended(size_t index) {
    // The store sends this before it adds the spot at index, and OnSpotAppended afterwards, so
    // each begin is followed by its matching end.
    beginInsertRows({}, static_cast<int>(index), static_cast<int>(index));
}

void DxListModel::OnSpotAppended(size_t index) {
    (void)index;
    endInsertRows();
}

void DxListModel::OnSpotsAboutToBeRemoved(size_t first, size_t last) {
    // first and last are both inclusive, as beginRemoveRows expects.
    beginRemoveRows({}, static_cast<int>(first), static_cast<int>(last));
}

void DxListModel::OnSpotsRemoved(size_t first, size_t last) {
    (void)first;
    (void)last;
    endRemoveRows();
}

void DxListModel::OnSpotsAboutToBeReset() {
    beginResetModel();
}

void DxListModel::OnSpotsReset() {
    endResetModel();
}

}  // namespace vuzeve
