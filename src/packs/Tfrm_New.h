#pragma once
#include "library/LibraryNavigator.h"

#include <QDialog>

class QLabel;

// Turns a picture of the user's own into a new card in the folder selected in the main
// window, and points to the maker's artist-designed cards.
class Tfrm_New : public QDialog {
    Q_OBJECT
public:
    Tfrm_New(const LibraryNavigator& navigator, QWidget* parent);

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

    LibraryNavigator m_navigator;
};
