#pragma once
#include <QDialog>

class QLabel;

// The About box: the program's banner and version, and links to the maker's forum and web site.
class Tfrm_About : public QDialog {
    Q_OBJECT
public:
    Tfrm_About(bool useOutlookExpress, QWidget* parent = nullptr);

    static const QString BannerFileName; // "vlmbanner.bmp"
    static const QString ForumKeyword; // "Tarsel"

    // "Version: " and the four numbers of the program's version.
    static QString VersionText();
    // Opens the keyword in the AOL client: "aol://1722:" + keyword unless it is an address.
    static void OpenAolKeyword(const QString& keyword);

    void lbl_ForumClick();
    void lbl_WebClick();
    void btn_HelpClick();

private:
    QWidget* buildBanner(bool useOutlookExpress);
    void buildLinks();
    void buildButtons();

    QLabel* m_version = nullptr;
};
