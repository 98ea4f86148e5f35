#include "mail/FrequentEntries.h"

#include "base/VellomaError.h"

#include <QCollator>
#include <QComboBox>
#include <QFile>
#include <QSaveFile>

namespace {

// Where a sorted box puts a new entry: before the first item that sorts after it.
int SortedPosition(const QComboBox* box, const QString& text)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    int position = 0;
    while (position < box->count() && collator.compare(box->itemText(position), text) <= 0)
        ++position;
    return position;
}

bool Holds(const QString& listFile, const QByteArray& data)
{
    QFile file(listFile);
    // Unbuffered: a buffer for the read would cost more than the read.
    return file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) && file.size() == data.size()
        && file.readAll() == data;
}

void WriteItems(const QComboBox* box, const QString& listFile)
{
    QByteArray data;
    for (int i = 0; i < box->count(); ++i)
        data += box->itemText(i).toUtf8() + "\r\n";
    // A file that already holds the list is left alone: rewriting it would wait for the disk on
    // every search or send to store the very same bytes.
    if (Holds(listFile, data))
        return;
    QSaveFile file(listFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw VellomaError::cannotWrite(listFile);
}

} // namespace

void LoadFrequentEntries(QComboBox* box, const QString& listFile)
{
    QFile file(listFile);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.isEmpty())
        return;
    box->addItems(text.split(QLatin1Char('\n')));
    box->setCurrentIndex(0);
}

void RememberFrequentEntry(QComboBox* box, const QString& listFile, FrequentOrder order)
{
    const QString text = box->currentText();
    if (text.isEmpty())
        return;
    if (box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        const int position
            = order == FrequentOrder::Sorted ? SortedPosition(box, text) : box->count();
        // Inserting may move the current item; the text typed stays in the box.
        box->insertItem(position, text);
        box->setCurrentText(text);
    }
    WriteItems(box, listFile);
}
