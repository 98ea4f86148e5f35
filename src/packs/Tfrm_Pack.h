#pragma once
#include <QDialog>

class QTreeWidget;

// Lists the installed greeting card packs and installs new ones into the library root.
class Tfrm_Pack : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Pack(QWidget* parent = nullptr);

    QTreeWidget* packList() const { return m_list; } // lv_Packs

    void FillPackList();
    void InstallPack(const QString& packFile);
    // Installs the pack and tells the user how it went; false when nothing was installed.
    static bool InstallAndReport(const QString& packFile);

    void btn_HelpClick();
    void btn_InstallPackClick();
    void btn_MorePacksClick();

Q_SIGNALS:
    // Cards may have been added to the library: the main window rebuilds its tree.
    void libraryChanged();

private:
    QWidget* buildListGroup();
    QWidget* buildHintGroup();
    QWidget* buildButtons();
    void FitColumns();

    QTreeWidget* m_list = nullptr;
};
