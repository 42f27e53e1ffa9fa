#pragma once
// The base of every screen's model. A model ends once, with OK or Cancel; its
// dialog (or the automatic chooser) closes the screen when it has ended.

namespace vantarrows {

class CScreenModel {
public:
    enum class EEnd { Running, Ok, Cancel };

    virtual ~CScreenModel() = default;

    // The class name of the dialog that shows this model ("CAgeDlg").
    virtual const char* DialogName() const = 0;

    EEnd End() const { return m_end; }
    bool Ended() const { return m_end != EEnd::Running; }
    bool EndedOk() const { return m_end == EEnd::Ok; }

    void EndOk() { m_end = EEnd::Ok; }
    void EndCancel() { m_end = EEnd::Cancel; }

private:
    EEnd m_end = EEnd::Running;
};

} // namespace vantarrows
