/*
 * Supplies cleaned font family names and keeps stepping keys from changing a closed combo box. The
 * key filter belongs to its box and is destroyed with it.
 */
#include "ui/FontBoxes.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

bool isSteppingKey(const QKeyEvent* key)
{
    if (key->modifiers() & Qt::AltModifier)
        return false; // Alt+Up and Alt+Down open and close the list
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

class SteppingKeyFilter : public QObject {
public:
    explicit SteppingKeyFilter(QComboBox* box)
        : QObject(box)
        , m_box(box)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning true swallows the key. While the list is open the keys pass, so that the user
        // can move through it.
        if (event->type() == QEvent::KeyPress && !m_box->view()->isVisible()
            && isSteppingKey(static_cast<QKeyEvent*>(event)))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    // Needed because the watched object may be the box's line edit.
    QComboBox* m_box;
};

} // namespace

QString PlainFamilyName(const QString& family)
{
    // "C059 [urw]" has the bracket at 4 and gives "C059". Requiring a position above 0 keeps the
    // result from being empty.
    const qsizetype bracket = family.lastIndexOf(QStringLiteral(" ["));
    if (bracket > 0 && family.endsWith(QLatin1Char(']')))
        return family.left(bracket);
    return family;
}

QStringList FontFamilyNames()
{
    QStringList names;
    for (const QString& family : QFontDatabase::families())
        names.append(PlainFamilyName(family));
    // Must follow the stripping: families from different foundries become equal only then.
    names.removeDuplicates();
    names.sort(Qt::CaseInsensitive);
    return names;
}

void ChooseOnlyOnPurpose(QComboBox* box)
{
    auto* filter = new SteppingKeyFilter(box);
    box->installEventFilter(filter);
    // In an editable box the line edit receives the keys first, so it needs the filter as well.
    if (box->lineEdit())
        box->lineEdit()->installEventFilter(filter);
}
