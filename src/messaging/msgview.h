#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>
#include <string_view>

#include "aprs/messageframesink.h"
#include "base/qttimerservice.h"

class QComboBox;
class QLineEdit;

namespace vuzeve {

class CSortListCtrl;
class CVuzeveDoc;
class MessageListModel;
class MessageStore;
class MsgTextCtrl;

// The message view: the stored messages with a filter, the form to address, type and send a
// message with Enter, a reply prepared by a double-click, and the operator's own messages
// on red until they are acknowledged. It owns the message store for the whole run and
// takes the ":" frames the decoder hands on.
class MsgView : public QWidget, public MessageFrameSink {
    Q_OBJECT
public:
    static constexpr int kListId = 1081;
    static constexpr const char* kColumns =
        "From,80;To,80;Msg,400;Sequence,40;Time,80;Port/Node,40;State,80";
    static constexpr int kMaxAddressee = 9;
    static constexpr int kMaxPath = 399;
    // A message to the own call draws attention this many times, this far apart.
    static constexpr int kFlashCount = 10;
    static constexpr int kFlashMs = 300;
    // How long the status bar names the sender of a new message.
    static constexpr int kUnreadNoteMs = 15000;
    static constexpr const char* kReplyPrompt =
        "Type your Text Here.Press [Enter] to Send the Message";

    // Loads "msg.dat" from the document's data folder.
    explicit MsgView(CVuzeveDoc& doc, QWidget* parent = nullptr);
    // Saves the column widths and the messages.
    ~MsgView() override;

    // MessageFrameSink: a monitored frame whose information field begins with ":".
    void OnMessageFrame(std::string_view info, std::string_view source,
                        std::string_view header) override;
    // The radio port box gets one entry per port of the document's table (again after each
    // port information).
    void FillRadioPorts();
    // Sends the typed message (Enter in the text edit).
    void SendMessage();
    // Prepares a reply to the message shown in `row` of the list (a double-click).
    void Reply(int row);
    // A new message to `call` ("Send Message" of a station): the addressee filled in and the
    // text field to type in; with no call, the addressee field to type in.
    void AddressTo(const QString& call);
    // Writes "msg.dat" now (temporary file, then rename); false when that failed.
    bool SaveMessages();

    // "All", "Mine" or "Bulletins".
    void SelectFilter(const QString& name);
    // Whether the operator's attention is being drawn to a new message.
    bool IsFlashing() const { return m_flashTimer.isActive(); }
    // Messages to the own call that came while another tab was shown; the tab's title counts
    // them ("Msg (2)") until the tab is looked at.
    int UnreadCount() const { return m_unread; }

    MessageStore& Store() { return *m_store; }
    MessageListModel& Model() { return *m_model; }
    CSortListCtrl* List() const { return m_list; }
    QLineEdit* AddresseeEdit() const { return m_addressee; }
    QComboBox* PathBox() const { return m_pathBox; }
    QComboBox* PortBox() const { return m_portBox; }
    QComboBox* FilterBox() const { return m_filterBox; }
    MsgTextCtrl* TextEdit() const { return m_text; }

private:
    void BuildForm();
    // Own call and colour as the settings hold them now.
    void ReadOwnSettings();
    void OnFilterChanged();
    // Draws the operator's attention without stopping the program: the window system's
    // request plus a blinking Msg tab.
    void Alert();
    void OnFlashTick();
    void HighlightTab(bool on);
    void ShowUnreadCount();

    CVuzeveDoc& m_doc;
    // Declared in this order so the model goes before the store and the store (which kills
    // its retry timers) before the timers.
    QtTimerService m_timers;
    std::unique_ptr<MessageStore> m_store;
    std::unique_ptr<MessageListModel> m_model;
    CSortListCtrl* m_list = nullptr;
    QLineEdit* m_addressee = nullptr;
    QComboBox* m_pathBox = nullptr;
    QComboBox* m_portBox = nullptr;
    QComboBox* m_filterBox = nullptr;
    MsgTextCtrl* m_text = nullptr;
    QTimer m_flashTimer;
    int m_flashesLeft = 0;
    int m_unread = 0;
};

}  // namespace vuzeve
