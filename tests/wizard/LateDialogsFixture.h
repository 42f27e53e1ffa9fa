/*
 * Builds a generation context that a single dialog can run on without the rest of the application.
 * The constructor sends message boxes to the script before it creates the table files and opens
 * them, so complaints made while opening are recorded too. A test then adds areas and K/S entries,
 * runs its dialog and reads the recorded texts. The script pointer is shared by all message boxes,
 * so the destructor clears it. Members are declared in order of dependence: folder and boxes
 * before the tables, dice before the person, the context last.
 */
#pragma once
// The objects a dialog of the sub-area, details, finances or name screen
// works on: small tables in a temporary folder, scripted dice, the message
// box funnel sent to a scripted prompter, and the generation context.

#include "CScriptedDice.h"
#include "CTempDir.h"
#include "core/CMisc.h"
#include "core/CSkill.h"
#include "core/CSpell.h"
#include "core/CVoc.h"
#include "rules/CPerson.h"
#include "screens/CGenerationContext.h"
#include "screens/CScriptedPrompter.h"
#include "ui/CMessageBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace vantarrows::test {

// Types text as key presses carrying it, characters beyond ASCII included.
inline void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        // With Key_unknown the widget has just the event's text to go by, so a character needs no
        // key code of its own.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

class CLateDialogsFixture {
public:
    // Opens the skill and race tables; m_vocations and m_spells are not opened here.
    CLateDialogsFixture() {
        CMessageBox::SetScript(&m_script);
        std::ofstream(m_dir / "skill.lst", std::ios::binary);
        // The length is given because the text starts with a zero byte, and << would write
        // nothing.
        std::ofstream(m_dir / "Misc.lst", std::ios::binary).write("\0\0", 2);
        m_skills.Open();
        m_races.Open();
    }
    ~CLateDialogsFixture() { CMessageBox::SetScript(nullptr); }
    CLateDialogsFixture(const CLateDialogsFixture&) = delete;
    CLateDialogsFixture& operator=(const CLateDialogsFixture&) = delete;

    bool AddArea(const std::string& name, char trait, const std::vector<std::string>& subAreas) {
        if (!m_skills.AllocatePosition())
            return false;
        m_skills.ClearFields();
        m_skills.m_name = name;
        m_skills.m_trait = trait;
        m_skills.m_attribute1 = "MMCap";
        // Names beyond kSubAreaCount are dropped.
        for (std::size_t k = 0; k < subAreas.size() && k < CSkill::kSubAreaCount; ++k)
            m_skills.m_subAreas[k] = subAreas[k];
        if (!m_skills.Store())
            return false;
        m_skills.AddEntry();
        return true;
    }

    // Here trait is an index into m_ks, not the letter AddArea takes.
    void Give(int trait, const std::string& name, int steep) {
        m_person.m_ks[static_cast<std::size_t>(trait)].InsertSorted(
            std::make_unique<CKSEntry>(name, static_cast<std::int16_t>(steep)));
    }

    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& m : m_script.m_messages)
            texts.push_back(m.text);
        return texts;
    }

    CTempDir m_dir;
    CScriptedPrompter m_script;
    CMessageBox m_boxes;
    CSkill m_skills{m_boxes, m_dir.Path()};
    CVoc m_vocations{m_boxes, m_dir.Path()};
    CSpell m_spells{m_boxes, m_dir.Path()};
    CMisc m_races{m_boxes, m_dir.Path()};
    CScriptedDice m_dice;
    CPerson m_person{m_dice};
    CGenerationContext m_context{m_person, m_skills, m_vocations, m_spells, m_races, m_boxes};
};

} // namespace vantarrows::test
