/*
 * Writes a tiny dictionary to disk and makes it the main one in the saved spelling options, with
 * the dictionary files in place before the spelling is set up over the program folder.
 */
#include "common/SpellFixtures.h"

#include "common/CardFixtures.h"
#include "platform/SpellSettings.h"

void WriteTestDictionary(const QString& folder)
{
    WriteFile(folder + QStringLiteral("/xx_TEST.aff"), "SET UTF-8\nTRY esiaynrtolcdugmfphbkw\n");
    // The first line is the word count: nine words follow.
    WriteFile(folder + QStringLiteral("/xx_TEST.dic"),
        "9\nhappy\nbirthday\nto\nyou\nthe\na\ncard\nis\nhere\n");
}

void SetUpTestSpelling(const QString& programFolder)
{
    WriteTestDictionary(programFolder + QStringLiteral("/Spell"));
    Spelling::SetUpSpelling(programFolder);
    Spelling::SpellOptions options = Spelling::SpellOptions::Load();
    options.mainDictionary = QStringLiteral("xx_TEST");
    options.save();
}
