#pragma once
#include "settings/SettingsStore.h"

// Every value the program keeps, with its section, name and hive named in one place.
namespace Settings {

struct Value {
    const char* section;
    const char* name;
    bool machineHive;

    QString read() const;
    bool write(const QString& value) const;
    QString sectionName() const { return QString::fromLatin1(section); }
};

namespace Sections {
inline constexpr char MainForm[] = "Main Form";
inline constexpr char UserPreferences[] = "User Preferences";
inline constexpr char GreetingPacks[] = "Greeting Packs";
inline constexpr char ThumbView[] = "Thumb View";
inline constexpr char Find[] = "Find";
inline constexpr char Spell[] = "Spell";
} // namespace Sections

inline constexpr Value ListView{Sections::UserPreferences, "ListView", false};
inline constexpr Value LastFolder{Sections::UserPreferences, "Last Folder", false};
inline constexpr Value LastVlm{Sections::UserPreferences, "Last VLM", false};
inline constexpr Value AppendTextbox{Sections::UserPreferences, "Append Textbox", false};
inline constexpr Value AppendPromo{Sections::UserPreferences, "Append Promo", false};
inline constexpr Value AppendSignature{Sections::UserPreferences, "Append Signature", false};
inline constexpr Value SigFile{Sections::UserPreferences, "Sig File", false};
inline constexpr Value AolPath{Sections::UserPreferences, "AOL Path", false};
inline constexpr Value MainPaneAWidth{Sections::MainForm, "Pane A Width", false};
inline constexpr Value MainPaneCHeight{Sections::MainForm, "Pane C Height", false};
inline constexpr Value ThumbPaneAWidth{Sections::ThumbView, "Pane A Width", false};
inline constexpr Value FindLookAt{Sections::Find, "Look at", false};
inline constexpr Value FindLastFind{Sections::Find, "Last Find", false};

// The record of an installed pack: F + " Installed", " Name", " Date", " Number".
QString ReadPackValue(const QString& packFileName, const QString& suffix);
bool WritePackValue(const QString& packFileName, const QString& suffix, const QString& value);

} // namespace Settings
