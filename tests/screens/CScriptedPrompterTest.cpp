/*
 * Checks that the scripted prompter logs messages and questions in call order, gives queued
 * answers first, and answers yes to a question once none are left.
 */
#include "screens/CScriptedPrompter.h"

#include <gtest/gtest.h>

using namespace vantarrows;

TEST(CScriptedPrompter, RecordsMessagesAndAnswersInOrder) {
    CScriptedPrompter prompter;
    prompter.AddAnswer(false);
    prompter.Show("Saved.", "");
    EXPECT_FALSE(prompter.Ask("Delete?", "Confirm"));
    EXPECT_TRUE(prompter.Ask("Again?")); // none left: the default answer
    const std::vector<CScriptedPrompter::Message> expected = {
        {"Saved.", "", false}, {"Delete?", "Confirm", true}, {"Again?", "", true}};
    EXPECT_EQ(prompter.m_messages, expected);
}
