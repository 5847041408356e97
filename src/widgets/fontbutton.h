#pragma once

#include <QFont>
#include <QPushButton>
#include <optional>
#include <string_view>

namespace vuzeve {

class Profile;

// A button that opens the font dialog. The chosen font is kept until the page that owns the
// button stores it (as the binary font value the program keeps its fonts in).
class FontButton : public QPushButton {
    Q_OBJECT
public:
    explicit FontButton(const QString& text, QWidget* parent = nullptr);

    // The font shown in the dialog when nothing has been chosen yet: the stored one, or the
    // font of the place it is used in when none is stored.
    void Load(const Profile& profile, std::string_view section, std::string_view key,
              const QFont& fallback);
    // Writes the chosen font; nothing when the operator chose none.
    void Store(Profile& profile, std::string_view section, std::string_view key) const;

    const std::optional<QFont>& Chosen() const { return m_chosen; }
    void SetChosenFont(const QFont& font);
    QFont CurrentFont() const { return m_chosen.value_or(m_current); }

private:
    void Choose();
    void ShowName();

    QFont m_current;
    std::optional<QFont> m_chosen;
};

}  // namespace vuzeve
