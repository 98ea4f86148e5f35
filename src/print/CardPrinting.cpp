/*
 * Carries out the print, preview and PDF export commands. Each gets its options from AskPageSetup,
 * prepares a device whose whole page is the sheet, turned as SheetOrientation says, and passes it
 * to PaintCardPages. Printing and preview share PrepareSheet, while export writes through a
 * QSaveFile, so a failure leaves an existing file untouched.
 */
#include "print/CardPrinting.h"

#include "base/UserPrompts.h"
#include "print/PrintSetupDialog.h"
#include "ui/SaveTarget.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>

#include <optional>

namespace {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(CardPrinting)
};

} // namespace

QString PrintFailedMessage()
{
    return Tr::tr("The card could not be printed.");
}

namespace {

std::optional<PrintOptions> AskPageSetup(QWidget* owner)
{
    PrintSetupDialog dialog(owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.options();
}

// A flat card lies the way the card does; folded cards start from an upright sheet, whose
// halves and quarters lie like most cards.
QPageLayout::Orientation SheetOrientation(const PrintOptions& options, const CardLayers& card)
{
    // An 800 by 600 card gives landscape when flat and portrait when folded; a square card counts
    // as upright.
    const QSize size = CardRenderer::OutputSize(card);
    if (options.layout == FoldLayout::Flat && size.width() > size.height())
        return QPageLayout::Landscape;
    return QPageLayout::Portrait;
}

void PrepareSheet(QPrinter& printer, const PrintOptions& options, const CardLayers& card)
{
    printer.setFullPage(true); // folds are measured from the paper's edges
    printer.setPageOrientation(SheetOrientation(options, card));
}

} // namespace

void PrintCard(QWidget* owner, const CardLayers& card)
{
    const std::optional<PrintOptions> options = AskPageSetup(owner);
    if (!options)
        return;
    QPrinter printer(QPrinter::HighResolution);
    PrepareSheet(printer, *options, card);
    QPrintDialog dialog(&printer, owner);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Set again because the dialog works on this same printer and may have changed its settings.
    // Without full-page mode the device's size would be that of the printable area, and the folds
    // would shift.
    printer.setFullPage(true);
    if (!PaintCardPages(printer, card, *options))
        ShowMessageBox(PrintFailedMessage(), MessageButtons::Ok | MessageIcon::Error);
}

void PreviewCard(QWidget* owner, const CardLayers& card)
{
    const std::optional<PrintOptions> options = AskPageSetup(owner);
    if (!options)
        return;
    QPrinter printer(QPrinter::HighResolution);
    PrepareSheet(printer, *options, card);
    QPrintPreviewDialog preview(&printer, owner);
    // Raised for the first view and again when the preview must be regenerated, as after a change
    // of paper or orientation, so each painting starts from the target's current size. The
    // captured references stay valid because exec returns before the locals go out of scope.
    QObject::connect(
        &preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
            target->setFullPage(true);
            if (!PaintCardPages(*target, card, *options))
                ShowMessageBox(PrintFailedMessage(), MessageButtons::Ok | MessageIcon::Error);
        });
    preview.exec();
}

void ExportCardAsPdf(QWidget* owner, const CardLayers& card)
{
    const std::optional<PrintOptions> options = AskPageSetup(owner);
    if (!options)
        return;
    const QString path = AskSaveTarget(
        owner, Tr::tr("Export as PDF"), QStringLiteral("*.pdf"), QStringLiteral("pdf"));
    if (path.isEmpty())
        return;
    // The paper the desktop's printing uses by default: A4 or Letter by the user's region.
    const QPageSize paper = QPrinter().pageLayout().pageSize();
    QSaveFile file(path);
    QString reason;
    if (file.open(QIODevice::WriteOnly)) {
        // Scoped to this block so that the writer is finished with the file before commit moves it
        // into place.
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Velloma"));
        // Zero margins make the writer's width and height those of the whole sheet, which
        // PaintCardPages measures from.
        writer.setPageLayout(QPageLayout(paper, SheetOrientation(*options, card), QMarginsF()));
        if (!PaintCardPages(writer, card, *options))
            reason = Tr::tr("the page could not be drawn");
    }
    // A failed open ends up here as well: reason is still empty, commit fails on a file that is
    // not open, and errorString tells why.
    if (reason.isEmpty() && !file.commit())
        reason = file.errorString();
    if (!reason.isEmpty()) {
        // After a drawing failure nothing has been committed; this discards the partly written
        // temporary file.
        file.cancelWriting();
        ShowSaveFailed(path, reason);
    }
}
