/*
 * Builds the message tab and ties the operator's form to the message store. Received ":" frames
 * pass through OnMessageFrame into the store, which gives the index of a new record. The list
 * model follows the store, and the sortable list shows the model through the chosen filter.
 * SendMessage and Reply read and fill the addressee, path, port and text widgets, and
 * FillRadioPorts rebuilds the port box from the document's port table with each port's table
 * position as item data. A message to the own call starts the flash timer, whose ticks blink the
 * tab, and counts as unread until the tab is active.
 */
#include "messaging/msgview.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>

#include "app/mainframe.h"
#include "app/vuzevedoc.h"
#include "base/logging.h"
#include "messaging/messagelistmodel.h"
#include "messaging/messagestore.h"
#include "messaging/msgtextctrl.h"
#include "settings/settingsvalues.h"
#include "views/airtext.h"
#include "widgets/colorref.h"
#include "widgets/columnwidths.h"
#include "widgets/csortlistctrl.h"

namespace vuzeve {

namespace {

// Default for MONITOR/MYCOLOR, passed through FromColorRef like any stored value.
constexpr int kOwnColorDefault = 0x808000;

// Upper-case input of calls and paths: letters are raised as they are typed; anything but
// letters, digits, "-" and the given extra characters is refused.
class UpperCaseValidator : public QValidator {
public:
    // `extra` lists the characters accepted besides letters, digits and "-", such as ", *" for the
    // path box.
    UpperCaseValidator(QString extra, QObject* parent)
        : QValidator(parent), m_extra(std::move(extra)) {}

    // Rewrites the input to upper case before checking it, so typing "dl1" shows "DL1". It returns
    // Invalid at the first refused character and Acceptable otherwise, never Intermediate, so an
    // empty field is Acceptable too.
    State validate(QString& input, int& position) const override {
        Q_UNUSED(position);
        input = input.toUpper();
        for (const QChar c : std::as_const(input)) {
            const bool allowed = (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                                 c == u'-' || m_extra.contains(c);
            if (!allowed) {
                return Invalid;
            }
        }
        return Acceptable;
    }

private:
    QString m_extra;
};

// Operator input goes on the air as single bytes; the validators keep it ASCII.
std::string ToAir(const QString& text) {
    // Latin-1 keeps one byte per character, and for the ASCII the validators allow that byte is
    // the character's code.
    return text.toLatin1().toStdString();
}

}  // namespace

MsgView::MsgView(CVuzeveDoc& doc, QWidget* parent)
    : QWidget(parent),
      m_doc(doc),
      m_store(std::make_unique<MessageStore>(doc.GetProfile(), doc.GetClock(), doc, m_timers,
                                             doc.DataFolder() / "msg.dat")),
      m_model(std::make_unique<MessageListModel>(*m_store)) {
    // The store's debug lines are air text, so they go through DecodeAirText before logging.
    m_store->SetDebugLog(
        [](std::string_view line) { qCDebug(lcMessaging).noquote() << DecodeAirText(line); });
    // Own call and colour must reach the model before Fill, and BuildForm needs the filled model.
    // FillRadioPorts comes last because the port box exists only after BuildForm.
    ReadOwnSettings();
    m_model->Fill();
    BuildForm();
    FillRadioPorts();

    // The timer repeats every kFlashMs until OnFlashTick stops it.
    m_flashTimer.setInterval(kFlashMs);
    connect(&m_flashTimer, &QTimer::timeout, this, &MsgView::OnFlashTick);
    // Looking at the tab reads the new messages.
    connect(&m_doc, &CVuzeveDoc::ActiveViewChanged, this, [this] {
        if (m_doc.GetActiveView() == this && m_unread > 0) {
            m_unread = 0;
            ShowUnreadCount();
        }
    });
}

// The list is a child widget. Left to QWidget's destructor, it would be deleted only after the
// member m_model is already gone, so it is deleted here first.
MsgView::~MsgView() {
    // The list saves its column widths while its rows' model is still there.
    delete m_list;
    m_list = nullptr;
    m_model.reset();
    // The store saves "msg.dat" as it goes.
}

void MsgView::BuildForm() {
    m_list = new CSortListCtrl(kListId, m_doc.GetProfile(), this);
    m_list->SetSourceModel(m_model.get());
    m_list->SetHeadings(QString::fromLatin1(kColumns));
    // Narrow columns start wide enough to show their heading in the screen font.
    const QFontMetrics header = m_list->horizontalHeader()->fontMetrics();
    // Example: a heading that measures 52 pixels gives 68, so "Sequence" grows from its listed 40.
    // A wider listed width is kept.
    for (int column = 0; column < m_list->ColumnCount(); ++column) {
        const QString title = m_list->model()->headerData(column, Qt::Horizontal).toString();
        m_list->setColumnWidth(
            column, std::max(m_list->columnWidth(column), header.horizontalAdvance(title) + 16));
    }
    m_list->LoadColumnInfo();
    // Widths saved before the list had its state column still fit the columns before it.
    if (const auto stored = m_doc.GetProfile().ReadBinary("ListCtrls", std::to_string(kListId))) {
        if (const auto widths = ParseColumnWidths(*stored, MessageListModel::kState)) {
            for (size_t i = 0; i < widths->size(); ++i) {
                // Each width is clamped to 0..4000 before it is applied, whatever the stored bytes
                // hold.
                m_list->setColumnWidth(static_cast<int>(i), std::clamp((*widths)[i], 0, 4000));
            }
        }
    }
    m_list->setMouseTracking(true);  // info tips
    // A double-click passes the view's row, and Reply maps it to the model.
    connect(m_list, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { Reply(index.row()); });

    m_filterBox = new QComboBox(this);
    // These texts are the names SelectFilter looks up and OnFilterChanged maps to filters.
    m_filterBox->addItems(
        {QStringLiteral("All"), QStringLiteral("Bulletins"), QStringLiteral("Mine")});
    m_filterBox->setCurrentIndex(0);
    connect(m_filterBox, &QComboBox::currentIndexChanged, this, &MsgView::OnFilterChanged);

    m_addressee = new QLineEdit(this);
    m_addressee->setMaxLength(kMaxAddressee);
    // With no extra characters, the addressee takes only letters, digits and "-".
    m_addressee->setValidator(new UpperCaseValidator({}, m_addressee));
    // Eleven "W" widths leave room for the nine-character maximum in a proportional font.
    m_addressee->setFixedWidth(m_addressee->fontMetrics().horizontalAdvance(u'W') * 11);

    m_pathBox = new QComboBox(this);
    m_pathBox->setEditable(true);
    // A path the operator types and enters is kept in the list at its alphabetical place.
    m_pathBox->setInsertPolicy(QComboBox::InsertAlphabetically);
    m_pathBox->lineEdit()->setMaxLength(kMaxPath);
    // Commas separate the calls of a path, and "*" is accepted too. The validator is applied to
    // the combo box's line edit.
    m_pathBox->setValidator(new UpperCaseValidator(QStringLiteral(", *"), m_pathBox));
    m_pathBox->setMinimumWidth(m_pathBox->fontMetrics().horizontalAdvance(u'W') * 18);

    m_portBox = new QComboBox(this);
    m_portBox->setMinimumWidth(m_portBox->fontMetrics().horizontalAdvance(u'W') * 12);
    m_portBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    m_text = new MsgTextCtrl(this);
    // Enter in the text edit sends, and the key is still passed on to QLineEdit afterwards.
    connect(m_text, &MsgTextCtrl::EnterPressed, this, &MsgView::SendMessage);

    // From the bottom up, 3 pixels apart: the text, the addressee row with its labels, the
    // filter; the list takes the rest. The list and the text reach to 10 pixels from the
    // right edge.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 10, 6);
    layout->setSpacing(3);
    // Stretch 1 gives the list all the height the rows below do not take.
    layout->addWidget(m_list, 1);

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(QStringLiteral("Message Filter"), this));
    filterRow->addWidget(m_filterBox);
    filterRow->addStretch(1);
    layout->addLayout(filterRow);

    auto* address = new QGridLayout;
    address->setHorizontalSpacing(6);
    address->setVerticalSpacing(3);
    address->addWidget(new QLabel(QStringLiteral("To"), this), 0, 0);
    address->addWidget(new QLabel(QStringLiteral("Path"), this), 0, 1);
    address->addWidget(new QLabel(QStringLiteral("RadioPort"), this), 0, 2);
    address->addWidget(m_addressee, 1, 0);
    address->addWidget(m_pathBox, 1, 1);
    address->addWidget(m_portBox, 1, 2);
    // The empty fourth column takes the spare width, so the three fields keep their own widths at
    // the left.
    address->setColumnStretch(3, 1);
    layout->addLayout(address);

    auto* textRow = new QHBoxLayout;
    textRow->addWidget(new QLabel(QStringLiteral("Text"), this));
    textRow->addWidget(m_text, 1);
    layout->addLayout(textRow);
}

void MsgView::ReadOwnSettings() {
    Profile& profile = m_doc.GetProfile();
    // Without a stored call, the model compares addressees against "NOCALL".
    m_model->SetOwnCall(profile.ReadText("SETTINGS", "MYCALL", "NOCALL"));
    m_model->SetOwnColor(FromColorRef(
        static_cast<int32_t>(profile.ReadInt("MONITOR", "MYCOLOR", kOwnColorDefault))));
}

void MsgView::OnMessageFrame(std::string_view info, std::string_view source,
                             std::string_view header) {
    // Read again for every frame, so a call changed in the settings applies before this frame's
    // addressee is compared.
    ReadOwnSettings();
    // No index means the store made no new record from this frame, and nothing else happens.
    const std::optional<size_t> index = m_store->Receive(info, source, header);
    if (!index) {
        return;
    }
    // Only a message addressed exactly to the own call alerts; other messages are just stored and
    // listed.
    if (m_store->At(*index)->addressee == m_model->OwnCall()) {
        Alert();
        // Unread counting applies only while another view is active. The ActiveViewChanged handler
        // clears the count.
        if (m_doc.GetActiveView() != this) {
            ++m_unread;
            ShowUnreadCount();
            if (CMainFrame* frame = m_doc.GetFrame()) {
                frame->statusBar()->showMessage(
                    QStringLiteral("New message from %1 - see the Msg tab")
                        .arg(DecodeAirText(m_store->At(*index)->source)),
                    kUnreadNoteMs);
            }
        }
    }
    // Expiry follows every new record; the list follows the store row by row.
    if (m_store->Expire() == 0) {
        // *index is used again only when Expire reported no removal. RowOfSource gives -1 for a
        // record the filter hides, and then nothing scrolls.
        const int row = m_list->RowOfSource(m_model->RowOfRecord(*index));
        if (row >= 0) {
            m_list->scrollTo(m_list->model()->index(row, 0));
        }
    }
}

void MsgView::FillRadioPorts() {
    // The port chosen so far stays chosen when the engine names it again.
    const QVariant chosen = m_portBox->currentData();
    m_portBox->clear();
    const RadioPortTable& ports = m_doc.Ports();
    const std::vector<std::string>& names = ports.Names();
    for (size_t port = 0; port < names.size(); ++port) {
        // Sorted by name, but the port is the position in the engine's table.
        const QString name = DecodeAirText(names[port]);
        // Insertion by name: `at` moves past every name that compares less or equal, so equal
        // names keep the engine's order. Example: the names VHF, AX, HF end up as AX (1), HF (2),
        // VHF (0).
        int at = 0;
        while (at < m_portBox->count() && m_portBox->itemText(at).compare(name) <= 0) {
            ++at;
        }
        m_portBox->insertItem(at, name, static_cast<int>(port));
    }
    // On the first fill the box has no data, so `chosen` is invalid and the settings decide.
    int current = chosen.isValid() ? m_portBox->findData(chosen) : -1;
    if (current < 0 && !names.empty()) {
        // Ready to send at once: the first transmit port of the settings, else the first port.
        const std::vector<size_t> transmit = settings::SelectedPorts(
            m_doc.GetProfile().ReadText("SETTINGS", "RADIOPORTSTX", ""), names.size());
        // An empty RADIOPORTSTX selection falls back to port 0.
        current = m_portBox->findData(static_cast<int>(transmit.empty() ? 0 : transmit.front()));
    }
    // With no ports at all, `current` stays -1 and the box has no selection, which SendMessage
    // refuses.
    m_portBox->setCurrentIndex(current);
}

void MsgView::SendMessage() {
    // Only the addressee is trimmed; the text goes out exactly as typed.
    const QString addressee = m_addressee->text().trimmed();
    const QString text = m_text->text();
    // The checks run port, addressee, then text, and an empty text is dropped without any notice.
    if (m_portBox->currentIndex() < 0) {
        m_doc.ShowMessageBox(QMessageBox::Critical, QStringLiteral("Error"),
                             QStringLiteral("Select a RadioPort!"));
        return;
    }
    if (addressee.isEmpty()) {
        m_doc.ShowInformation(QStringLiteral("Type the call of the addressee!"));
        return;
    }
    if (text.isEmpty()) {
        return;  // an empty message would be read back as its own number
    }
    // Cut to kMaxPath whatever the selected item holds.
    const QString via = m_pathBox->currentText().left(kMaxPath);
    // The item data is the port's position in the document's table, not its row in the box.
    const int port = m_portBox->currentData().toInt();
    m_store->Send(ToAir(addressee), ToAir(text), ToAir(via), port);
    // Only the text is cleared; addressee, path and port stay for the next message.
    m_text->clear();
}

void MsgView::Reply(int row) {
    // `row` counts in the sorted, filtered view. SourceRow maps it to the model's row, and
    // RecordAt gives null for a row outside the model.
    const int sourceRow = m_list->SourceRow(row);
    const MessageRecord* shown = m_model->RecordAt(sourceRow);
    if (shown == nullptr) {
        return;
    }
    const QString from = MessageListModel::CellText(*shown, MessageListModel::kFrom);
    // The record that the row's "From", "To" and "Sequence" name.
    if (const MessageRecord* record =
            m_store->Find(shown->source, shown->addressee, shown->sequence)) {
        // The path box is replaced by the paths the message was heard on, with the first selected.
        // With none heard, it is left empty with no selection.
        m_pathBox->clear();
        for (const std::string& path : record->heardPaths) {
            m_pathBox->addItem(DecodeAirText(path));
        }
        m_pathBox->setCurrentIndex(m_pathBox->count() > 0 ? 0 : -1);
        // A port no longer in the box leaves the current port chosen.
        const int port = m_portBox->findData(static_cast<int>(record->port));
        if (port >= 0) {
            m_portBox->setCurrentIndex(port);
        }
    }
    // The addressee comes from the row's From cell even when the store no longer finds the record.
    m_addressee->setText(from);
    // The prompt is selected, so the first key typed replaces it.
    m_text->setText(QString::fromLatin1(kReplyPrompt));
    m_text->setFocus();
    m_text->selectAll();
}

void MsgView::AddressTo(const QString& call) {
    if (call.isEmpty()) {
        m_addressee->setFocus();
        m_addressee->selectAll();
        return;
    }
    // Cut to kMaxAddressee and raised to upper case, matching the edit's length limit and
    // validator for typed input.
    m_addressee->setText(call.left(kMaxAddressee).toUpper());
    m_text->setFocus();
}

bool MsgView::SaveMessages() {
    std::string error;
    // On failure the store's error text is only logged, and the caller sees false.
    if (!m_store->Save(&error)) {
        qCWarning(lcMessaging) << "cannot save the messages:" << QString::fromStdString(error);
        return false;
    }
    return true;
}

void MsgView::SelectFilter(const QString& name) {
    // An unknown name leaves the filter as it is. Choosing the entry that is already current emits
    // no change, so OnFilterChanged does not run.
    const int index = m_filterBox->findText(name);
    if (index >= 0) {
        m_filterBox->setCurrentIndex(index);
    }
}

void MsgView::OnFilterChanged() {
    const QString name = m_filterBox->currentText();
    // Any text other than "Mine" or "Bulletins" gives All.
    MessageListModel::Filter filter = MessageListModel::Filter::All;
    if (name == u"Mine") {
        filter = MessageListModel::Filter::Mine;
    } else if (name == u"Bulletins") {
        filter = MessageListModel::Filter::Bulletins;
    }
    // The Mine filter depends on the own call, so the settings are read again first.
    ReadOwnSettings();
    m_model->SetFilter(filter);
}

void MsgView::Alert() {
    if (CMainFrame* frame = m_doc.GetFrame()) {
        // The window request lasts as long as the blinking: 10 x 300 = 3000 ms.
        frame->RequestAttention(kFlashCount * kFlashMs);
    } else {
        QApplication::alert(window(), kFlashCount * kFlashMs);
    }
    m_flashesLeft = kFlashCount;  // each flash turns the highlight over
    m_flashTimer.start();
    // The highlight starts on at once, and the timer ticks then alternate it.
    HighlightTab(true);
}

void MsgView::OnFlashTick() {
    // Trace from 10: tick 1 leaves 9 (off), tick 2 leaves 8 (on), and so on; tick 10 leaves 0,
    // stops the timer and turns the highlight off, 3000 ms after Alert.
    --m_flashesLeft;
    if (m_flashesLeft <= 0) {
        m_flashTimer.stop();
        HighlightTab(false);
        return;
    }
    HighlightTab(m_flashesLeft % 2 == 0);
}

void MsgView::ShowUnreadCount() {
    // At zero the plain title comes back.
    m_doc.SetViewTitle(
        m_unread > 0 ? QStringLiteral("Msg (%1)").arg(m_unread) : QStringLiteral("Msg"), this);
}

void MsgView::HighlightTab(bool on) {
    CMainFrame* frame = m_doc.GetFrame();
    const int tab = m_doc.IndexOfView(this);
    // With no frame, or with this view not among the frame's tabs, there is nothing to colour.
    if (frame == nullptr || tab < 0 || tab >= frame->TabCount()) {
        return;
    }
    // An invalid QColor returns the tab to the tab bar's normal text colour.
    frame->TabBar()->setTabTextColor(tab,
                                     on ? MessageListModel::UnacknowledgedBackground() : QColor());
}

}  // namespace vuzeve
