#pragma once
// The automatic chooser: plays the person's part on the screens of character
// generation, so that characters are made with no one at the screen. Run()
// plays one screen to its end: wherever the screen waits for a choice, the
// chooser makes one from what the screen offers at that moment, rolling the
// dice it was given (the character's own). Screens that open screens of their
// own do so through the runner they were given, which may be this chooser or
// a runner around it that shows each screen before the chooser acts.
//
// The chooser's rolls are part of the sequence a seed gives, so the order in
// which it rolls is fixed: any change to it changes every sheet of a seed.
//
// Its prompter tags every message with the screen it came from and answers
// every question with Yes, which is the answer that lets the chain go on.

#include "screens/CPrompter.h"
#include "screens/CScreenRunner.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vantarrows {

class CDice;
class CAgeModel;
class CAttributesModel;
class CDetailsModel;
class CEnhancedSteepModel;
class CFinancesModel;
class CKSPickModel;
class CKSSummaryModel;
class CNameModel;
class CPickOneModel;
class CPointsModel;
class CSpellPickModel;
class CSubAreaModel;
class CSummaryModel;

class CAutoChooser : public CScreenRunner {
public:
    enum class ESex { Any, Male, Female };

    // One message or question of a screen. The screen is the dialog's class
    // name; empty for what came while no screen was being made or shown.
    struct CMessage {
        std::string screen;
        std::string text;
        std::string caption;
        bool question = false;
        bool answer = false;
    };
    using MessageSink = std::function<void(const CMessage&)>;
    // What Write File does on the character summary; the chooser calls it
    // after the spells were picked and before it returns to the main menu.
    using SheetWriter = std::function<void(CSummaryModel&)>;

    explicit CAutoChooser(CDice& dice);
    CAutoChooser(const CAutoChooser&) = delete;
    CAutoChooser& operator=(const CAutoChooser&) = delete;
    ~CAutoChooser() override;

    // Plays the screen to its end; true when it ended with OK. A screen the
    // chooser does not know, or one it cannot finish, is cancelled.
    bool Run(CScreenModel& model) override;

    // Choices made beforehand. An empty vocation: any the rolled SEC allows.
    void FixVocation(std::string name) { m_vocation = std::move(name); }
    void FixSex(ESex sex) { m_sex = sex; }
    // The names to give (Latin-1); each is used once before any comes again.
    void SetNames(std::vector<std::string> names);
    void SetSheetWriter(SheetWriter writer) { m_writeSheet = std::move(writer); }
    void SetMessageSink(MessageSink sink) { m_sink = std::move(sink); }

    // The prompter to put in the generation context (and give the tables).
    CPrompter& Prompter() { return m_prompter; }
    // Hands on the messages still held back, as coming from no screen.
    void FlushMessages();
    bool QuitRequested() const { return m_quitRequested; }

private:
    class CTaggingPrompter : public CPrompter {
    public:
        explicit CTaggingPrompter(CAutoChooser& owner) : m_owner(owner) {}
        void Show(const std::string& text, const std::string& caption = {}) override;
        bool Ask(const std::string& text, const std::string& caption = {}) override;
        void RequestQuit() override { m_owner.m_quitRequested = true; }

    private:
        CAutoChooser& m_owner;
    };

    struct CHeld {
        CMessage message;
        // The level it came at, while the screen it belongs to is not known yet.
        std::optional<std::size_t> level;
    };

    // A uniform choice of 0 to n - 1 (n >= 1).
    std::size_t Choose(std::size_t n);
    // The screen model of class Model, or null.
    template <typename Model> static Model* As(CScreenModel& model);

    void PlayAttributes(CAttributesModel& model);
    void PlayAge(CAgeModel& model);
    void PlayKSPick(CKSPickModel& model);
    void PlayPickOne(CPickOneModel& model);
    void PlayEnhancedSteep(CEnhancedSteepModel& model);
    void PlayPoints(CPointsModel& model);
    void PlaySubAreas(CSubAreaModel& model);
    void PlayDetails(CDetailsModel& model);
    void PlayFinances(CFinancesModel& model);
    void PlayName(CNameModel& model);
    void PlayKSSummary(CKSSummaryModel& model);
    void PlaySummary(CSummaryModel& model);
    void PlaySpellPick(CSpellPickModel& model);
    std::string NextName();

    // Every event the chooser gives a screen goes through Act, so that what
    // the screen shows during it is put down to that screen (or to the
    // screen it opens).
    template <typename Event> void Act(Event&& event) {
        BeginEvent();
        event();
        EndEvent();
    }
    void BeginEvent();
    void EndEvent();
    void Note(CMessage message);
    // The held messages of a level belong to screen; then whatever can be handed on is.
    void Settle(std::size_t level, const std::string& screen);
    void Deliver();
    void Holding(std::size_t level, bool on);

    CDice& m_dice;
    CTaggingPrompter m_prompter{*this};
    std::string m_vocation;
    ESex m_sex = ESex::Any;
    std::vector<std::string> m_names;
    std::vector<std::size_t> m_unusedNames;
    int m_namesGiven = 0;
    SheetWriter m_writeSheet;
    MessageSink m_sink;
    bool m_quitRequested = false;

    // The screens being played, outermost first.
    std::vector<std::string> m_open;
    // Per level (the number of screens open when a message comes): whether a
    // message there is held until it is known which screen it came from.
    std::vector<unsigned char> m_holding;
    std::vector<CHeld> m_held;
    // The rows of a run of clicks on the points screen.
    std::vector<std::size_t> m_clicks;
};

} // namespace vantarrows
