/*
 * Keeps a multi-selection list of the engine's radio ports in step with the profile. Fill rebuilds
 * the lines from RadioPortTable; Load selects from the stored text, which by default names every
 * port; RefreshPorts rebuilds the lines while carrying the selection over by row number; and Store
 * writes the selected rows as settings text. Row numbers are port indexes throughout.
 */
#include "widgets/transmitportlist.h"

#include "base/profile.h"
#include "engine/radioporttable.h"
#include "settings/settingsvalues.h"

namespace vuzeve {

namespace {

constexpr const char* kKey = "RADIOPORTSTX";

}  // namespace

TransmitPortList::TransmitPortList(const RadioPortTable& ports, QWidget* parent)
    : QListWidget(parent), m_ports(ports) {
    setSelectionMode(QAbstractItemView::MultiSelection);
}

void TransmitPortList::Fill() {
    clear();
    for (int port = 0; port < m_ports.Count(); ++port) {
        const std::string_view name = m_ports.Name(port);
        // An unnamed port is shown by its 1-based number: port 0 becomes "Port 1".
        addItem(name.empty()
                    ? QStringLiteral("Port %1").arg(port + 1)
                    : QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    }
}

void TransmitPortList::Load(const Profile& profile, std::string_view section) {
    Fill();
    const auto lines = static_cast<size_t>(count());
    // The default is built from the current number of lines, so a missing key selects every line.
    const std::string stored = profile.ReadText(section, kKey, settings::AllPortsText(lines));
    for (const size_t port : settings::SelectedPorts(stored, lines)) {
        item(static_cast<int>(port))->setSelected(true);
    }
}

void TransmitPortList::RefreshPorts(const Profile& profile, std::string_view section) {
    // An empty list has never been filled from ports, so it takes its selection from the profile
    // instead.
    if (count() == 0) {
        Load(profile, section);
        return;
    }
    // The selected rows must be read before Fill clears the items they belong to.
    std::vector<size_t> selected;
    for (int row = 0; row < count(); ++row) {
        if (item(row)->isSelected()) {
            selected.push_back(static_cast<size_t>(row));
        }
    }
    Fill();
    for (const size_t port : selected) {
        // item() gives null for a row past the new count, so selections of ports that no longer
        // exist are dropped.
        if (QListWidgetItem* line = item(static_cast<int>(port))) {
            line->setSelected(true);
        }
    }
}

std::string TransmitPortList::SelectionText() const {
    std::vector<size_t> selected;
    for (int row = 0; row < count(); ++row) {
        if (item(row)->isSelected()) {
            selected.push_back(static_cast<size_t>(row));
        }
    }
    return settings::PortsText(std::move(selected));
}

void TransmitPortList::Store(Profile& profile, std::string_view section) const {
    // With no lines the selection text would be empty, so the stored choice is left alone.
    if (count() == 0) {
        return;
    }
    profile.WriteText(section, kKey, SelectionText());
}

}  // namespace vuzeve
