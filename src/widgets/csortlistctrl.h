#pragma once

#include <QCollator>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStringList>
#include <QTableView>
#include <string>

namespace vuzeve {

class Profile;

// The sortable report list of the message and DX views: columns from one description
// text, rows from texts, sorting on a header click (the same column again turns the order
// round, another column starts ascending) and column widths kept in the settings (section
// "ListCtrls", key = the control id) across runs.
class CSortListCtrl : public QTableView {
    Q_OBJECT
public:
    // Role of a row's item data: its index when it was added.
    static constexpr int ItemDataRole = Qt::UserRole + 1;
    // A number a source model may give for a column whose texts do not sort by the text
    // rule (frequencies with decimals): two cells that both have one compare by it.
    static constexpr int SortKeyRole = Qt::UserRole + 2;

    CSortListCtrl(int controlId, Profile& profile, QWidget* parent = nullptr);
    // Saves the column widths.
    ~CSortListCtrl() override;

    // Sets the columns from "Title,width;Title,width;…"; returns the column count.
    int SetHeadings(const QString& columns);
    // Shows the rows of `model` (a table model over a store that updates row by row) in
    // place of the list's own rows; the headings and the sorting rule stay the list's.
    // AddItem and DeleteAllItems then do nothing. The model must outlive the list, or be
    // replaced before it goes.
    void SetSourceModel(QAbstractItemModel* model);
    // Appends a row, one text per column; returns its index at insertion (its item data).
    int AddItem(const QStringList& texts);
    void DeleteAllItems();

    int ControlId() const { return m_controlId; }
    int ColumnCount() const { return m_proxy.columnCount(); }
    int ItemCount() const { return m_proxy.rowCount(); }
    // The row of the source model's `sourceRow` as shown, or -1.
    int RowOfSource(int sourceRow) const;
    // The source model's row shown at `row`, or -1.
    int SourceRow(int row) const;
    // Text and item data of a row as shown (in the current order).
    QString ItemText(int row, int column) const;
    int ItemData(int row) const;

    // Column widths: loading keeps the creation widths unless the stored value has exactly
    // this list's column count.
    void LoadColumnInfo();
    void SaveColumnInfo();
    // The same for any table whose columns come from its model (the station list).
    static void LoadColumnInfo(QTableView& table, const Profile& profile, int controlId);
    static void SaveColumnInfo(const QTableView& table, Profile& profile, int controlId);

    // Sorts as a click on the header of `column` does.
    void SortByColumn(int column);
    int SortColumn() const { return m_sortColumn; }
    bool SortAscending() const { return m_ascending; }

    // The rows' order: negative when `a` comes first. Texts that are empty or only digits
    // compare as numbers, "dd/mm/yyyy" texts as dates, others as text in the user's
    // language; numbers come before dates, dates before other texts.
    static int CompareTexts(const QString& a, const QString& b, const QCollator& collator);

private:
    class SortProxy : public QSortFilterProxyModel {
    public:
        SortProxy() { m_collator.setCaseSensitivity(Qt::CaseInsensitive); }
        // The list's own headings, whichever model supplies the rows.
        void SetTitles(const QStringList& titles);
        QVariant headerData(int section, Qt::Orientation orientation,
                            int role = Qt::DisplayRole) const override;

    protected:
        bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

    private:
        QCollator m_collator;
        QStringList m_titles;
    };

    int m_controlId;
    Profile& m_profile;
    QStandardItemModel m_items;
    SortProxy m_proxy;
    bool m_ownItems = true;
    int m_sortColumn = -1;
    bool m_ascending = true;
    int m_nextItemData = 0;
};

}  // namespace vuzeve
