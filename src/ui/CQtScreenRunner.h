#pragma once
// Runs screen models as modal Qt dialogs. Each dialog class registers how it
// is made for its model type; running a model hides the screen that opened
// it (the active dialog) until the new one ends, then shows it again, unless
// the opener asked to stay hidden (a driver of a chain of screens).

#include "screens/CScreenModel.h"
#include "screens/CScreenRunner.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace vantarrows {

// A screen carrying this property (true) is not shown again once a screen
// it opened has ended; it goes on parenting the screens that follow.
inline constexpr const char* kStayHiddenProperty = "stayHidden";

// Closes a screen once its model has ended, accepted when the model ended
// with OK; does nothing while the model runs. Every dialog calls it after
// handing an event to its model. It also ends the modal loop of a screen a
// runner keeps hidden, which QDialog::done alone would not (hiding a hidden
// dialog does nothing).
void CloseIfEnded(QDialog& screen, const CScreenModel& model);

// What Escape and the window's Close do on a screen: the model's cancel
// (cancel, when the screen names it otherwise) unless the model has already
// ended, then the screen closes as its model ended.
template <typename Model>
void CancelScreen(QDialog& screen, Model& model, void (Model::*cancel)() = &Model::OnCancel) {
    if (!model.Ended())
        (model.*cancel)();
    CloseIfEnded(screen, model);
}

class CQtScreenRunner final : public CScreenRunner {
public:
    using Factory =
        std::function<std::unique_ptr<QDialog>(CScreenModel&, CScreenRunner&, QWidget* parent)>;

    template <typename Model, typename Dialog> void Register() {
        m_factories[std::type_index(typeid(Model))] =
            [](CScreenModel& model, CScreenRunner& runner,
               QWidget* parent) -> std::unique_ptr<QDialog> {
            return std::make_unique<Dialog>(static_cast<Model&>(model), runner, parent);
        };
    }

    void Register(const std::type_index& modelType, Factory factory) {
        m_factories[modelType] = std::move(factory);
    }

    bool Run(CScreenModel& model) override;

    // The dialog registered for the model's type, not yet shown; null when none is.
    std::unique_ptr<QDialog> MakeDialog(CScreenModel& model, CScreenRunner& runner, QWidget* parent) const;

    // Called with each dialog after it is made and before it runs (tests, screenshots).
    std::function<void(QDialog&)> m_onShow;

private:
    // The most recent opener that stays hidden and still exists, or null.
    QWidget* HiddenOpener();

    std::map<std::type_index, Factory> m_factories;
    std::vector<QPointer<QWidget>> m_hiddenOpeners;
};

} // namespace vantarrows
