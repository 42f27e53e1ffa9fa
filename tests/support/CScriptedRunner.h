#pragma once
// A screen runner for model tests: each screen run is recorded by its dialog
// name and played by the handler given for that name; a screen its handler
// leaves open (or one without a handler) ends with Cancel.

#include "screens/CScreenRunner.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vantarrows::test {

class CScriptedRunner : public CScreenRunner {
public:
    using Handler = std::function<void(CScreenModel&)>;

    bool Run(CScreenModel& model) override {
        m_runs.emplace_back(model.DialogName());
        if (const auto it = m_handlers.find(model.DialogName()); it != m_handlers.end())
            it->second(model);
        if (!model.Ended())
            model.EndCancel();
        return model.EndedOk();
    }

    template <typename Model> void On(const std::string& dialog, std::function<void(Model&)> play) {
        m_handlers[dialog] = [play](CScreenModel& model) { play(static_cast<Model&>(model)); };
    }

    std::map<std::string, Handler> m_handlers;
    std::vector<std::string> m_runs;
};

} // namespace vantarrows::test
