#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <string>
#include <vector>

#include "messaging/messagestorelistener.h"

namespace vuzeve {

class MessageStore;
struct MessageRecord;
struct OwnMessageState;

// The message view's rows over the message store: the records that pass the filter, in
// store order, following the store row by row. Rows from or to the own call are drawn in
// the own colour; own messages still waiting for their acknowledgement on red, in a text
// colour that reads on red. The last column tells where an own message stands.
class MessageListModel : public QAbstractTableModel, private MessageStoreListener {
    Q_OBJECT
public:
    enum Column { kFrom, kTo, kMsg, kSequence, kTime, kPortNode, kState, kColumnCount };
    enum class Filter { All, Mine, Bulletins };

    // The background of an own message not yet acknowledged.
    static QColor UnacknowledgedBackground() { return QColor(255, 0, 0); }
    // Its text: black stands out more from that red (5.3:1) than white (4:1) or the own
    // colour (teal by default, hardly 1.5:1).
    static QColor UnacknowledgedText() { return QColor(0, 0, 0); }

    explicit MessageListModel(MessageStore& store, QObject* parent = nullptr);
    ~MessageListModel() override;

    // Refills the rows with the records that pass `filter`.
    void SetFilter(Filter filter);
    Filter GetFilter() const { return m_filter; }
    // The own call and its colour, as the settings hold them now; rows are repainted when
    // either changed.
    void SetOwnCall(const std::string& call);
    void SetOwnColor(const QColor& colour);
    const std::string& OwnCall() const { return m_ownCall; }

    // Deletes all rows and adds one per record that passes the filter, in store order.
    void Fill();

    // Whether `record` belongs in the list under `filter`.
    static bool Passes(const MessageRecord& record, Filter filter, const std::string& ownCall);
    // The text of one cell (the state column has its own).
    static QString CellText(const MessageRecord& record, int column);
    // "pending n/10", "acked", "no answer"; empty for the messages of other stations.
    static QString StateText(const OwnMessageState& state);

    // The record shown in `row`, or null.
    const MessageRecord* RecordAt(int row) const;
    // The row showing the store's record `index`, or -1.
    int RowOfRecord(size_t index) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    // MessageStoreListener
    void OnMessageAppended(size_t index) override;
    void OnMessageChanged(size_t index) override;
    void OnMessagesAboutToBeRemoved(size_t first, size_t last) override;
    void OnMessagesRemoved(size_t first, size_t last) override;
    void OnStoreAboutToBeReset() override;
    void OnStoreReset() override;

    void FillRows();
    // An own message waiting for its acknowledgement: drawn on red.
    bool IsRed(const MessageRecord& record) const;
    void RepaintAll();
    // Rows [begin, end) whose records lie in the store range first..last.
    std::pair<size_t, size_t> RowsOf(size_t first, size_t last) const;

    MessageStore& m_store;
    // Store indexes of the rows, ascending (the store only appends at the end and removes).
    std::vector<size_t> m_rows;
    Filter m_filter = Filter::All;
    std::string m_ownCall;
    QColor m_ownColor;
    bool m_removing = false;
};

}  // namespace vuzeve
