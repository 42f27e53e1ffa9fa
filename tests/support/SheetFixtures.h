#pragma once
// Characters and K/S areas for the sheet tests, built in code so that each
// golden sheet can be read against the character that made it.

#include "CTempDir.h"
#include "core/CSkill.h"
#include "rules/CPerson.h"
#include "screens/CScriptedPrompter.h"

#include <string>
#include <vector>

namespace vantarrows::test {

struct FixtureArea {
    const char* name;
    char trait;
    bool heka;
    const char* hekaAttribute1;
    const char* hekaAttribute2;
};

// Every K/S area the fixture characters hold, but for the one that is
// deliberately missing from the table ("Necromancy").
const std::vector<FixtureArea>& FixtureAreas();

// The fixture K/S areas in a table of their own, made through the table's
// own operations in a temporary folder.
class CFixtureTable {
public:
    CFixtureTable();
    CSkill& Skills() { return m_skills; }

private:
    CTempDir m_dir;
    CScriptedPrompter m_reporter;
    CSkill m_skills;
};

// The names of the golden cases, one folder each under golden/.
const std::vector<std::string>& GoldenCases();

// A golden case's name as a test's name can hold it ('-' becomes '_').
std::string GoldenTestName(std::string name);

// Fills the character of the named case.
void BuildCase(const std::string& name, CPerson& person);

} // namespace vantarrows::test
