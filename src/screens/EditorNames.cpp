#include "screens/EditorNames.h"

#include "screens/CPrompter.h"

namespace vantarrows {

bool AskSaveDuplicate(CPrompter& prompter, std::string_view kind, const std::string& name) {
    return prompter.Ask("Another " + std::string(kind) + " is already called " + name +
                        ". Only the first of them is used. Save anyway?");
}

} // namespace vantarrows
