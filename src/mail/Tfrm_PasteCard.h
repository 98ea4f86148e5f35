#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// Shown when no mail program takes the card: the card is on the clipboard, and this tells the
// user how to paste it into a message, or save it as a file. Deletes itself when closed.
class Tfrm_PasteCard : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_PasteCard(QWidget* owner = nullptr);

    static constexpr QSize ClientSize { 463, 275 };

    void btn_SaveAsClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* addLabel(
        const char* name, const QString& text, QRect geometry, bool bold, bool wraps = false);
};
