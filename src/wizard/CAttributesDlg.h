#pragma once
// The attribute screen: the rolled attributes with their buttons and
// fields, the SEC and its vocation list, the sex, and the buttons that
// re-roll, continue into the generation chain or cancel.

#include <QDialog>

#include <array>
#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;

namespace vantarrows {

class CAttributesModel;
class CFocusLineEdit;
class CRowListView;
class CScreenRunner;

class CAttributesDlg : public QDialog {
    Q_OBJECT
public:
    CAttributesDlg(CAttributesModel& model, CScreenRunner& runner, QWidget* parent = nullptr);
    // The same, owning its model (the main menu makes the screen so).
    CAttributesDlg(std::unique_ptr<CAttributesModel> model, CScreenRunner& runner,
                   QWidget* parent = nullptr);
    ~CAttributesDlg() override;

    CAttributesModel& Model() const { return m_model; }

public Q_SLOTS:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Build();
    // The data exchange into the model's fields, in the screen's order.
    bool ReadFields();
    void Refresh();
    // Forwards one event to the model unless another is still running.
    template <typename Event> void Forward(Event&& event);

    std::unique_ptr<CAttributesModel> m_ownedModel;
    CAttributesModel& m_model;
    bool m_busy = false;
    bool m_keepFocusedText = false;

    CRowListView* m_vocationList = nullptr;
    CFocusLineEdit* m_secEdit = nullptr;
    QRadioButton* m_male = nullptr;
    QRadioButton* m_female = nullptr;
    std::array<CFocusLineEdit*, 18> m_fields{};
    std::array<QLabel*, 32> m_numbers{};
    QLabel* m_vocationName = nullptr;
    QLabel* m_traitWord = nullptr;
    QLabel* m_total = nullptr;
};

} // namespace vantarrows
