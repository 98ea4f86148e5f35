#pragma once
#include <QDialog>

class Tfrm_VLMMain;
class QLabel;

// Turns a picture of the user's own into a new card in the folder selected in the main
// window, and points to the maker's artist-designed cards.
class Tfrm_New : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_New(Tfrm_VLMMain* main);

    // The picture beside the program that illustrates the artist series.
    static const QString PictureFileName; // "vlmorvenda.bmp"

    void btn_HelpClick();
    void btn_OrvendaClick();
    void btn_BrowseClick();

    // Makes the card from the picture; false when nothing was made and the dialog stays.
    bool MakeCard(const QString& picture);

private:
    QWidget* buildFrame();
    QWidget* buildButtons();
    void showNewCard(const QString& caption);

    Tfrm_VLMMain* m_main;
};
