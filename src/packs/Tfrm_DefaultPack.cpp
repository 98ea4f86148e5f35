/*
 * Shows a small welcome window while the supplied welcome pack is installed. InstallIfFirstStart
 * looks for the pack's record and, finding none, runs the dialog; showing it starts a one-shot
 * timer, whose handler installs the pack on the GUI thread and then closes the window.
 */
#include "packs/Tfrm_DefaultPack.h"

#include "base/ProgramFolder.h"
#include "packs/PackInstaller.h"
#include "settings/Settings.h"
#include "ui/DialogFrame.h"
#include "ui/ImageList.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

const QString Tfrm_DefaultPack::PackFileName = QStringLiteral("vlmwelc.vlp");

namespace {

QLabel* CentredLine(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The window flags ask for a title bar without a close button.
Tfrm_DefaultPack::Tfrm_DefaultPack(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frm_DefaultPack"));
    SetFixedDialogFrame(this, { 327, 73 });
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image1"));
    icon->setPixmap(ProgramIcon().pixmap(32, 32));
    icon->setFixedSize(32, 32);
    auto* lines = new QVBoxLayout;
    lines->addWidget(CentredLine(tr("Welcome to Velloma!"), this));
    lines->addWidget(CentredLine(tr("Installing default VLM Welcome Pack...please wait."), this));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addLayout(lines, 1);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(500); // lets the window paint before the work blocks it
    connect(m_timer, &QTimer::timeout, this, &Tfrm_DefaultPack::Timer1Timer);
}

bool Tfrm_DefaultPack::InstallIfFirstStart(QWidget* parent)
{
    // Any text in the record counts, not just "Yes". The value true below means the window was
    // shown, not that the pack was installed.
    if (!Settings::ReadPackValue(PackFileName, QStringLiteral("Installed")).isEmpty())
        return false;
    Tfrm_DefaultPack window(parent);
    window.exec();
    return true;
}

void Tfrm_DefaultPack::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Started here and not in the constructor, so the delay counts from when the window is shown.
    m_timer->start();
}

void Tfrm_DefaultPack::Timer1Timer()
{
    m_timer->stop();
    InstallWelcomePack();
    // Ends exec() whether or not the pack was installed.
    done(QDialog::Accepted);
}

void Tfrm_DefaultPack::InstallWelcomePack()
{
    const QString pack = SuppliedFile(PackFileName);
    // Without the supplied file no record is written, so the next start shows the window again.
    if (!QFileInfo(pack).isFile())
        return;
    // With Replace, a repeated installation leaves one of each card, where NumberedName would add
    // "Name(1)" copies.
    const PackInstaller::Outcome outcome
        = PackInstaller::Install(pack, PackInstaller::Clash::Replace);
    // A failed installation leaves no record, so the next start tries again. The welcome pack
    // records what its listing holds, unsafe entries (never written) included.
    if (outcome.ok)
        PackInstaller::WriteRecord(
            PackFileName, QStringLiteral("VLM Welcome Pack"), outcome.listedCount);
}
