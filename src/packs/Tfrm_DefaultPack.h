#pragma once
#include <QDialog>

class QTimer;

// The welcome window of the first start: installs the welcome pack that ships beside the
// program while it shows, then closes itself.
class Tfrm_DefaultPack : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_DefaultPack(QWidget* parent = nullptr);

    static const QString PackFileName; // "vlmwelc.vlp"

    // The start-up rule: shows the window modally unless the welcome pack has a record.
    // True when it was shown.
    static bool InstallIfFirstStart(QWidget* parent);
    // Installs the welcome pack from the program folder; nothing is reported.
    static void InstallWelcomePack();

    QTimer* timer() const { return m_timer; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override { } // no way out while it works: it closes itself

private:
    void Timer1Timer();

    QTimer* m_timer = nullptr;
};
