#pragma once
// The replaying runner: plays the person's part on the screens of a
// generation as a generation record says the person played it. Like the
// automatic chooser, it runs each screen to its end; instead of choosing, it
// feeds the recorded events in their order, sets the fields as they were
// when each event came, gives the recorded answers to questions, and brings
// the dice to the place they were at before each event (the chooser's own
// rolls come between a screen's events and are passed over so).
//
// When every event has been fed it calls the done handler, with the screens
// still open and the character as the record left it, then closes them all.
// A record that does not fit the screens (an event for another screen than
// the one open, dice already past an event's place) is a failure: the
// screens are closed and Failure() says where.

#include "screens/CGenerationJournal.h"
#include "screens/CPrompter.h"
#include "screens/CScreenRunner.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace vantarrows {

class CGeneratorDice;

class CReplayRunner : public CScreenRunner {
public:
    // A value the person typed rather than took from the screen.
    struct CTyped {
        std::string screen;
        std::string field;
        std::string value;
        // What the screen showed before the person typed over it.
        std::string shown;
    };

    // dice: the character's, seeded with the segment's seed and brought to
    // its draws before the segment.
    CReplayRunner(const CJournalSegment& segment, CGeneratorDice& dice);

    bool Run(CScreenModel& model) override;

    // The prompter to put in the generation context: it answers from the
    // record and keeps the messages to itself.
    CPrompter& Prompter() { return m_prompter; }
    // done is given the innermost screen open when the last event was fed.
    void SetDoneHandler(std::function<void(CScreenModel& open)> done) { m_onDone = std::move(done); }

    bool Done() const { return m_done; }
    // Empty while the record fits.
    const std::string& Failure() const { return m_failure; }
    // The typed values in the order they were first typed, each with its
    // last value; a value rolled again after it was typed is left out.
    const std::vector<CTyped>& Typed() const { return m_typed; }

private:
    struct CStep;

    class CAnswering : public CPrompter {
    public:
        explicit CAnswering(CReplayRunner& owner) : m_owner(owner) {}
        void Show(const std::string&, const std::string&) override {}
        bool Ask(const std::string& text, const std::string& caption) override;

    private:
        CReplayRunner& m_owner;
    };

    void Fail(const std::string& why);
    void Finish(CScreenModel& open);
    // Where event number (counting from 1) is, for a message.
    std::string Where(const CJournalEvent& event) const;
    // Feeds one event to the model; false for an event the screen does not have.
    bool Apply(CScreenModel& model, const CJournalEvent& event);
    void NoteTyped(const std::string& screen, const std::string& field, const std::string& value,
                   const std::string& shown);
    void ForgetTyped(const std::string& screen, const std::string& field);
    template <typename Model>
    void NoteFields(const Model& model, const CJournalFields& fields,
                    const std::vector<std::string>& names);

    const CJournalSegment& m_segment;
    CGeneratorDice& m_dice;
    CAnswering m_prompter{*this};
    std::size_t m_next = 0;
    bool m_done = false;
    bool m_stopping = false;
    std::string m_failure;
    std::function<void(CScreenModel&)> m_onDone;
    std::vector<CTyped> m_typed;
};

} // namespace vantarrows
