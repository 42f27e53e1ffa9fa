#pragma once
// The "Trait" box of the editors: three radio buttons "M", "P" and "S" with
// the control ids 126, 127 and 128. It tells when the player checks one, and
// shows a trait (or none) without telling.

#include <QGroupBox>

#include <array>

class QButtonGroup;
class QRadioButton;

namespace vantarrows {

class CTraitBox : public QGroupBox {
    Q_OBJECT
public:
    static constexpr std::array<int, 3> kIds = {126, 127, 128};

    explicit CTraitBox(QWidget* parent = nullptr);

    // 0, 1 or 2 checks M, P or S; anything else checks none.
    void Show(int trait);
    QRadioButton* Radio(int trait) const { return m_radios[static_cast<std::size_t>(trait)]; }

Q_SIGNALS:
    // The player checked trait 0 (M), 1 (P) or 2 (S).
    void traitChosen(int trait);

private:
    QButtonGroup* m_group;
    std::array<QRadioButton*, 3> m_radios{};
};

} // namespace vantarrows
