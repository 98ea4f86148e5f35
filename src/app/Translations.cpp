#include "app/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace {

const QString TranslatorName = QStringLiteral("VellomaTranslation");

// Installs the translation file "<name>_<language>.qm" from folder; false when there is none.
bool Install(const QLocale& locale, const QString& name, const QString& folder)
{
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(locale, name, QStringLiteral("_"), folder))
        return false;
    translator->setObjectName(TranslatorName);
    return QCoreApplication::installTranslator(translator.release());
}

} // namespace

QString InstallTranslations(const QStringList& uiLanguages)
{
    for (const QString& language : uiLanguages) {
        const QLocale locale(language);
        if (locale.language() == QLocale::English || locale.language() == QLocale::C)
            return QString();
        if (!Install(locale, QStringLiteral("velloma"), QStringLiteral(":/i18n")))
            continue;
        // Without Qt's own file (another package) only its standard buttons stay English.
        (void)Install(
            locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        return QLocale::languageToCode(locale.language());
    }
    return QString();
}

void RemoveTranslations()
{
    const QList<QTranslator*> translators
        = QCoreApplication::instance()->findChildren<QTranslator*>(
            TranslatorName, Qt::FindDirectChildrenOnly);
    // A translator takes itself out of the application when it is deleted.
    qDeleteAll(translators);
}
