/*
 * Records changes to the open card by comparing its INI before and after each one, and takes them
 * back by writing the differing values. record() takes the first snapshot and runs the change;
 * keep() takes the second and pushes a command. Undo and redo go through the stack to that
 * command, which calls apply() to write the INI and emit cardChanged. Two flags steer this:
 * m_recording folds inner changes into the outer one, and m_applying drops changes made while a
 * step is being shown.
 */
#include "editor/CardHistory.h"

#include "base/OpenCard.h"
#include "card/IniChanges.h"

#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QUndoStack>

QString CardHistory::RevertText()
{
    return QCoreApplication::translate("CardHistory", "Revert Card");
}

namespace {

// One change to the card's INI. Its change is on disk when it is pushed, so the first redo
// has nothing to do.
class IniChangeCommand : public QUndoCommand {
public:
    IniChangeCommand(CardHistory& history, const QString& text, IniChanges changes, int mergeId)
        : QUndoCommand(text)
        , m_history(history)
        , m_changes(std::move(changes))
        , m_mergeId(mergeId)
    {
    }

    void undo() override { m_history.apply(m_changes.undoWrites()); }
    void redo() override
    {
        // QUndoStack::push calls redo at once. That call only clears the flag, so a redo after an
        // undo does write.
        if (m_pushed)
            m_pushed = false;
        else
            m_history.apply(m_changes.redoWrites());
    }
    int id() const override { return m_mergeId; }
    // The stack offers only a command with the same id, and never one with id -1. Returning true
    // lets it discard the other command, whose changes now live here; an obsolete command is
    // removed from the stack.
    bool mergeWith(const QUndoCommand* other) override
    {
        m_changes.append(static_cast<const IniChangeCommand*>(other)->m_changes);
        // A burst that ends where it began is no change at all.
        setObsolete(m_changes.isEmpty());
        return true;
    }

private:
    CardHistory& m_history;
    IniChanges m_changes;
    int m_mergeId;
    bool m_pushed = true;
};

} // namespace

CardHistory::CardHistory(const TOpenCard& card, QObject* parent)
    : QObject(parent)
    , m_card(card)
    , m_stack(new QUndoStack(this))
{
    connect(m_stack, &QUndoStack::indexChanged, this, &CardHistory::stateChanged);
}

void CardHistory::record(const QString& text, const std::function<void()>& change, int mergeId)
{
    // The change is not even run: a canvas rebuilding itself during a step sets its fields, and
    // their handlers would otherwise record the step as a new edit.
    if (m_applying)
        return;
    if (m_recording || m_card.IniFile.isEmpty()) {
        change();
        return;
    }
    const std::optional<IniKeyMap> before = ReadIniKeyMap(m_card.IniFile);
    {
        QScopedValueRollback<bool> recording(m_recording, true);
        try {
            change();
        } catch (...) {
            // What was written before the failure can still be taken back.
            m_recording = false;
            // The rollback guard is still in scope here, so the flag is cleared by hand to let
            // keep() run in the same state as after a normal change.
            keep(text, before, mergeId);
            throw;
        }
    }
    keep(text, before, mergeId);
}

void CardHistory::keep(const QString& text, const std::optional<IniKeyMap>& before, int mergeId)
{
    // A change that left the card, or an INI that could not be read, gives nothing to go back to.
    if (!before || m_card.IniFile.isEmpty())
        return;
    const std::optional<IniKeyMap> after = ReadIniKeyMap(m_card.IniFile);
    if (!after)
        return;
    IniChanges changes = IniChanges::between(*before, *after);
    if (!changes.isEmpty())
        m_stack->push(new IniChangeCommand(*this, text, std::move(changes), mergeId));
}

void CardHistory::startCard()
{
    m_stack->clear();
    // Empty when the INI cannot be read, which leaves revert() without effect. The signal comes
    // last so that listeners compare against the new snapshot.
    m_opened = ReadIniKeyMap(m_card.IniFile);
    Q_EMIT stateChanged();
}

void CardHistory::endCard()
{
    m_stack->clear();
    m_opened.reset();
    Q_EMIT stateChanged();
}

void CardHistory::undo()
{
    // Sent before the stack moves, so an edit committed in response becomes the newest command and
    // is the one undone.
    Q_EMIT aboutToStep();
    m_stack->undo();
}

void CardHistory::redo()
{
    Q_EMIT aboutToStep();
    m_stack->redo();
}

void CardHistory::revert()
{
    Q_EMIT aboutToStep();
    if (!m_opened || m_card.IniFile.isEmpty())
        return;
    const std::optional<IniKeyMap> now = ReadIniKeyMap(m_card.IniFile);
    if (!now)
        return;
    const QList<IniWrite> writes = IniChanges::between(*m_opened, *now).undoWrites();
    // Goes through record() and not apply(), which makes the revert a command of its own.
    // m_applying may be set only afterwards, or record() would drop the write.
    record(RevertText(), [&] { WriteIniValues(m_card.IniFile, writes); });
    QScopedValueRollback<bool> applying(m_applying, true);
    Q_EMIT cardChanged();
}

// Compares contents and not the position in the stack, so edits that cancel each other out count
// as no difference.
bool CardHistory::differsFromOpened() const
{
    if (!m_opened || m_card.IniFile.isEmpty())
        return false;
    const std::optional<IniKeyMap> now = ReadIniKeyMap(m_card.IniFile);
    return now && !IniChanges::between(*m_opened, *now).isEmpty();
}

void CardHistory::apply(const QList<IniWrite>& writes)
{
    if (m_card.IniFile.isEmpty())
        return;
    WriteIniValues(m_card.IniFile, writes);
    // Holds while the connected slots run, and is restored when the function returns.
    QScopedValueRollback<bool> applying(m_applying, true);
    Q_EMIT cardChanged();
}
