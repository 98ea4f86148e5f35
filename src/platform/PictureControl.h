#pragma once
#include "platform/PictureIO.h"

#include <QColor>
#include <QImage>
#include <QWidget>

// The picture control: loads a picture file and shows it fitted or at its own size, centred or
// at the top-left, on a background colour. With ShowError on, a file it cannot read shows the
// reason in the control.
class PictureControl : public QWidget {
    Q_OBJECT
public:
    explicit PictureControl(QWidget* parent = nullptr);

    QString FileName;
    PictureIO::FitIn FitIn = PictureIO::FitIn::IfLarger;
    bool CenterImage = true;
    QColor BackgroundColor = Qt::white;
    bool ShowError = true;
    // With AutoSize on, Load() sizes the control to the picture's own size.
    bool AutoSize = false;

    // Lets pending events through, then decodes FileName. False when it cannot be read.
    bool Load();
    void Show() { update(); }
    void Clear();

    int GetImageWidth() const { return m_image.width(); }
    int GetImageHeight() const { return m_image.height(); }
    const QImage& image() const { return m_image; }
    void setImage(const QImage& image);
    // No picture; with ShowError on the reason shows, as after a failed Load().
    void showFailure(const QString& error);
    QString errorText() const { return m_error; }
    // Where the picture is drawn inside the control.
    QRect pictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
    QString m_error;
};
