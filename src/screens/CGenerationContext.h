#pragma once
// What every screen works on: the character, the four tables, the
// prompter, the formats a character is written in, the journal of what the
// person did and what the screens read from the tables, kept across characters. Built once by the
// application (or a test, or a headless run) and handed down; nothing below
// the application reaches for a global.

#include "screens/CTableCache.h"

namespace vantarrows {

class CPerson;
class CPrompter;
class CSkill;
class CSpell;
class CVoc;
class CMisc;
class CWriterList;
class CGenerationJournal;

struct CGenerationContext {
    CPerson& person;
    CSkill& skills;
    CVoc& vocations;
    CSpell& spells;
    CMisc& races;
    CPrompter& prompter;
    // The formats Write File offers; none: the plain sheet alone.
    const CWriterList* writers = nullptr;
    // Where the screens record what the person did; none: nothing is recorded.
    CGenerationJournal* journal = nullptr;
    // What the screens read from the tables, kept across characters.
    CTableCache cache{};
};

} // namespace vantarrows
