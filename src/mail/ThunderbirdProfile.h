#pragma once
#include <QString>

// Whether Thunderbird can take a card: a fresh Thunderbird without an e-mail account shows its
// account wizard and drops a compose request, so the profile is read before it is started.
namespace ThunderbirdProfile {

enum class Readiness {
    Ready, // the default profile has an account with an identity to send from
    NoProfile, // no profile at all: Thunderbird would start its wizard
    NoAccount, // the default profile has no account to send from
    Unknown, // cannot tell (several profiles and none the default, files too large to read)
};

// "~/.thunderbird", where profiles.ini lives.
QString ProfilesFolder();

// How things stand in the profile Thunderbird starts with: the one its installation names,
// else the one marked as the default, else the only one.
Readiness ReadinessOf(const QString& profilesFolder);

// What to tell the user when Thunderbird cannot take a card; empty when it can or when it
// cannot be told, so that the start watch decides.
QString Problem(Readiness readiness);

} // namespace ThunderbirdProfile
