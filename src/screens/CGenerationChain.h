#pragma once
// The generation chain: the screens after the attribute screen, run one
// after another, each only when the one before ended with OK. Whatever the
// ending, the character is reset afterwards. The Qt wizard and the headless
// generator run the same chain, each with its own screen runner.

#include "core/CReplayDice.h"
#include "screens/CGenerationContext.h"
#include "screens/CScreenModel.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace vantarrows {

class CScreenRunner;

class CGenerationChain {
public:
    // Makes the model of one step when the chain reaches it.
    using Step = std::function<std::unique_ptr<CScreenModel>(CGenerationContext&, CScreenRunner&)>;

    CGenerationChain(CGenerationContext& context, CScreenRunner& runner)
        : m_context(context), m_runner(runner) {}

    // Runs the steps; returns how many ended with OK. The character is reset in any case.
    int Run();
    // A character made earlier, put into the context's character: its K/S
    // summary and its summary, as at the end of a generation, with its
    // sheets rolling as sheetRolls say. The character is reset afterwards.
    void RunReopened(CReplayDice::Rolls sheetRolls);

    // The steps, in their order.
    static const std::vector<Step>& Steps();

    // A step for a model made from the context, with the runner when it opens screens of its own.
    template <typename Model> static Step MakeStep() {
        return [](CGenerationContext& context,
                  CScreenRunner& runner) -> std::unique_ptr<CScreenModel> {
            if constexpr (std::is_constructible_v<Model, CGenerationContext&, CScreenRunner&>)
                return std::make_unique<Model>(context, runner);
            else
                return std::make_unique<Model>(context);
        };
    }

private:
    CGenerationContext& m_context;
    CScreenRunner& m_runner;
};

} // namespace vantarrows
