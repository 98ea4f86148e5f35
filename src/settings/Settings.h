#pragma once
#include "settings/SettingsStore.h"

// Every value the program keeps, with its section, name, hive, type and default named in one
// place. Stored texts are those of the original program: decimal numbers, "Yes" and "No".
namespace Settings {

// A text value; a missing one reads as the empty text.
struct Value {
    const char* section;
    const char* name;
    bool machineHive;

    QString read() const;
    bool write(const QString& value) const;
    QString sectionName() const { return QString::fromLatin1(section); }
};

// A yes/no value. Only the word that is not the default changes it: a missing value, or any
// other text, reads as the default.
struct Flag {
    Value value;
    bool byDefault;

    bool read() const;
    bool write(bool on) const;
};

// A whole number, kept within its bounds; a missing value reads as the default, and a text
// that is not a number raises the integer error (the application's error handler shows it).
struct Integer {
    Value value;
    int byDefault;
    int min;
    int max;

    int read() const;
    bool write(int number) const;
};

namespace Sections {
inline constexpr char MainForm[] = "Main Form";
inline constexpr char UserPreferences[] = "User Preferences";
inline constexpr char GreetingPacks[] = "Greeting Packs";
inline constexpr char ThumbView[] = "Thumb View";
inline constexpr char Find[] = "Find";
inline constexpr char Spell[] = "Spell";
inline constexpr char FileDialogs[] = "File Dialogs";
inline constexpr char MailAccount[] = "Mail Account";
} // namespace Sections

inline constexpr Value ListView { Sections::UserPreferences, "ListView", false };
// Depth-first position of the last folder node (the root is 0) and list position of the last
// card; the first run starts at the welcome pack's first folder and card.
inline constexpr Integer LastFolder { { Sections::UserPreferences, "Last Folder", false }, 3, -1,
    1 << 30 };
inline constexpr Integer LastVlm { { Sections::UserPreferences, "Last VLM", false }, 1, 1,
    1 << 30 };
inline constexpr Flag AppendTextbox { { Sections::UserPreferences, "Append Textbox", false },
    false };
inline constexpr Flag AppendPromo { { Sections::UserPreferences, "Append Promo", false }, true };
inline constexpr Flag AppendSignature { { Sections::UserPreferences, "Append Signature", false },
    false };
inline constexpr Value SigFile { Sections::UserPreferences, "Sig File", false };
inline constexpr Value AolPath { Sections::UserPreferences, "AOL Path", false };
// "Automatic" (or empty) or one of the desktop mail programs by name.
inline constexpr Value MailProgram { Sections::UserPreferences, "Mail Program", false };
inline constexpr Value MainPaneAWidth { Sections::MainForm, "Pane A Width", false };
inline constexpr Value MainPaneCHeight { Sections::MainForm, "Pane C Height", false };
inline constexpr Value ThumbPaneAWidth { Sections::ThumbView, "Pane A Width", false };
inline constexpr Value FindLookAt { Sections::Find, "Look at", false };
inline constexpr Value FindLastFind { Sections::Find, "Last Find", false };
// The mail account Velloma sends through itself; its password is never kept here.
namespace Account {
inline constexpr Value DisplayName { Sections::MailAccount, "Display Name", false };
inline constexpr Value Address { Sections::MailAccount, "Address", false };
inline constexpr Value Host { Sections::MailAccount, "Host", false };
inline constexpr Integer Port { { Sections::MailAccount, "Port", false }, 465, 1, 65535 };
// "SSL/TLS", "STARTTLS" or "Plain".
inline constexpr Value Security { Sections::MailAccount, "Security", false };
inline constexpr Value UserName { Sections::MailAccount, "User Name", false };
} // namespace Account
// The folders the photo and save dialogs last took a file from.
inline constexpr Value PhotoFolder { Sections::FileDialogs, "Photo Folder", false };
inline constexpr Value SaveFolder { Sections::FileDialogs, "Save Folder", false };

// The spelling checker's values: written at every start, and read by the spelling layer from the
// tree it is given (normally this same section).
namespace Spell {
inline constexpr Value MainLexPath { Sections::Spell, "MainLexPath", true };
inline constexpr Value MainLexFiles { Sections::Spell, "MainLexFiles", true };
inline constexpr Value HelpFile { Sections::Spell, "HelpFile", true };
inline constexpr Value UserLexPath { Sections::Spell, "UserLexPath", false };
inline constexpr Value UserLexFiles { Sections::Spell, "UserLexFiles", false };
// The choices of the spelling options dialog, "Yes" or "No"; the main dictionary by name.
inline constexpr Value IgnoreCapitals { Sections::Spell, "IgnoreCapitals", false };
inline constexpr Value IgnoreDigits { Sections::Spell, "IgnoreDigits", false };
inline constexpr Value IgnoreMixedCase { Sections::Spell, "IgnoreMixedCase", false };
inline constexpr Value IgnoreWebAddresses { Sections::Spell, "IgnoreWebAddresses", false };
inline constexpr Value ReportDoubled { Sections::Spell, "ReportDoubled", false };
inline constexpr Value MainDictionary { Sections::Spell, "MainDictionary", false };
} // namespace Spell

// The record of an installed pack: F + " Installed", " Name", " Date", " Number".
QString ReadPackValue(const QString& packFileName, const QString& suffix);
bool WritePackValue(const QString& packFileName, const QString& suffix, const QString& value);

} // namespace Settings
