#pragma once
#include <QString>

// A small main dictionary "xx_TEST" in folder (the program's Spell folder in tests) with the
// words "happy birthday to you the a card is here", and the settings that choose it.
void WriteTestDictionary(const QString& folder);
// Sets the spelling up over program folder (the five values, the tree) and chooses xx_TEST.
void SetUpTestSpelling(const QString& programFolder);
