#pragma once
#include <QString>

// Which edition of the AOL client runs, as read from its database. Flags are only ever set
// during a run, never cleared.
struct AolEdition {
    bool AolIsCompuServe = false;
    bool AolIsVersion5 = false;
    bool AolIsAU = false;
    bool AolIsUK = false;
};

// Sets the flags that the version text and the build number ("." as decimal separator,
// whatever the locale) call for.
void ApplyEditionFlags(AolEdition& edition, const QString& versionText, const QString& buildNumber);
