#pragma once

#include <QListWidget>
#include <string>
#include <string_view>

namespace vuzeve {

class Profile;
class RadioPortTable;

// The "RadioPorts For Transmit" list: one line per radio port of the engine, several may be
// selected; stored as "RADIOPORTSTX" (each selected port followed by ","). With nothing
// stored every port is selected.
class TransmitPortList : public QListWidget {
    Q_OBJECT
public:
    TransmitPortList(const RadioPortTable& ports, QWidget* parent = nullptr);

    // Fills the lines from the port table and selects what `section`/"RADIOPORTSTX" names.
    void Load(const Profile& profile, std::string_view section);
    // The engine told its ports again: the lines follow, the operator's selection stays. A
    // list loaded before the engine told any port selects as Load does.
    void RefreshPorts(const Profile& profile, std::string_view section);
    // Writes the selection. While the engine has told no ports there is nothing to choose
    // from, and the stored choice is kept as it is.
    void Store(Profile& profile, std::string_view section) const;

    std::string SelectionText() const;

private:
    void Fill();

    const RadioPortTable& m_ports;
};

}  // namespace vuzeve
