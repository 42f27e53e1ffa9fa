#pragma once
// Runs screen models as modal Qt dialogs. Each dialog class registers how it
// is made for its model type; running a model hides the screen that opened
// it (the active dialog) until the new one ends, then shows it again.

#include "screens/CScreenRunner.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <typeindex>

namespace vantarrows {

class CQtScreenRunner final : public CScreenRunner {
public:
    using Factory = std::function<std::unique_ptr<QDialog>(CScreenModel&, CScreenRunner&, QWidget* parent)>;

    template <typename Model, typename Dialog>
    void Register() {
        m_factories[std::type_index(typeid(Model))] = [](CScreenModel& model, CScreenRunner& runner,
                                                         QWidget* parent) -> std::unique_ptr<QDialog> {
            return std::make_unique<Dialog>(static_cast<Model&>(model), runner, parent);
        };
    }

    void Register(const std::type_index& modelType, Factory factory) {
        m_factories[modelType] = std::move(factory);
    }

    bool Run(CScreenModel& model) override;

    // Called with each dialog after it is made and before it runs (tests, screenshots).
    std::function<void(QDialog&)> m_onShow;

private:
    std::map<std::type_index, Factory> m_factories;
};

} // namespace vantarrows
