/*
 * Stores a window's position, size and maximised state as text settings and puts them back.
 * RestoreFormPlacement reads what SaveFormPlacement wrote under the same key path and section,
 * passes it to DecidePlacement and applies the decision.
 */
#include "settings/FormPlacement.h"

#include "settings/PlacementRule.h"
#include "settings/SettingsStore.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

void Write(const QString& keyPath, const QString& section, const char* name, const QString& value)
{
    WriteSetting(keyPath, section, QString::fromLatin1(name), value, false);
}

QString Read(const QString& keyPath, const QString& section, const char* name)
{
    return ReadSetting(keyPath, section, QString::fromLatin1(name), false);
}

} // namespace

void SaveFormPlacement(const QString& keyPath, const QWidget* window, const QString& section,
    bool saveWidth, bool saveHeight)
{
    if (window->isMaximized()) {
        Write(keyPath, section, "Max", QStringLiteral("Yes"));
        // The stored position and size keep their earlier values, so the maximised geometry does
        // not overwrite the normal one.
        return;
    }
    Write(keyPath, section, "Max", QStringLiteral("No"));
    // Max is already No here, so the next restore works from the bounds stored before the window
    // was minimised.
    if (window->isMinimized())
        return;
    // x and y include the window frame while width and height leave it out; move and resize draw
    // the same line, so the values can be applied as stored.
    Write(keyPath, section, "Left", QString::number(window->x()));
    Write(keyPath, section, "Top", QString::number(window->y()));
    if (saveWidth)
        Write(keyPath, section, "Width", QString::number(window->width()));
    if (saveHeight)
        Write(keyPath, section, "Height", QString::number(window->height()));
}

void RestoreFormPlacement(const QString& keyPath, QWidget* window, const QString& section,
    bool restoreWidth, bool restoreHeight)
{
    StoredPlacement stored;
    stored.max = Read(keyPath, section, "Max");
    if (stored.max != QLatin1String("Yes")) {
        stored.left = Read(keyPath, section, "Left");
        stored.top = Read(keyPath, section, "Top");
        stored.width = Read(keyPath, section, "Width");
        stored.height = Read(keyPath, section, "Height");
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, 800 by 600 gives DecidePlacement a size to work with.
    const QSize screenSize = screen ? screen->geometry().size() : QSize(800, 600);
    const PlacementDecision decision
        = DecidePlacement(stored, screenSize, window->size(), restoreWidth, restoreHeight);
    if (decision.maximise) {
        // Adds the maximised flag and keeps the window's other state flags.
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
        return;
    }
    // With no bounds decided, the window keeps its present place and size.
    if (decision.bounds) {
        window->move(decision.bounds->topLeft());
        window->resize(decision.bounds->size());
    }
}
