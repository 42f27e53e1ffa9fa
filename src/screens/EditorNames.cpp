/*
 * Words the question and the notice the table editors share, and shows them through the caller's
 * prompter.
 */
#include "screens/EditorNames.h"

#include "screens/CPrompter.h"

namespace vantarrows {

bool AskSaveDuplicate(CPrompter& prompter, std::string_view kind, const std::string& name) {
    // kind is copied into a string because + cannot join a literal and a string_view.
    return prompter.Ask("Another " + std::string(kind) + " is already called " + name +
                        ". Only the first of them is used. Save anyway?");
}

void ShowFolderReadOnly(CPrompter& prompter, const std::string& why) {
    if (!why.empty())
        prompter.Show("The tables are open for reading only (" + why +
                      "): records cannot be saved, added or deleted until this program is started again.");
}

} // namespace vantarrows
