#pragma once
#include "platform/PictureControl.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QWidget>

// The controls that make up the boxes on the card picture. Each carries its box number in the
// "tag" property and is named by its prefix and the number ("Label3", "pnl_Pic2").

int TagOf(const QObject* control);
void SetTag(QObject* control, int number);

// The text of a text box: word-wrapped within its width, lines past its height not shown,
// no background of its own so the card picture shows through.
class TextLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text) // what screen readers read out
public:
    explicit TextLabel(QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const { return m_text; }
    void setTextColor(const QColor& color);
    QColor textColor() const { return m_color; }
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return m_alignment; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QColor m_color = Qt::black;
    Qt::Alignment m_alignment = Qt::AlignLeft;
};

// A rectangle outline: the dotted frame of a text box, or the frame around the picture.
class BoxFrame : public QWidget {
    Q_OBJECT
public:
    BoxFrame(Qt::PenStyle style, int penWidth, QWidget* parent = nullptr);
    void setPenColor(const QColor& color);
    QColor penColor() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::PenStyle m_style;
    int m_penWidth;
    QColor m_color = Qt::black;
};

// A small filled black rectangle: the sizing handles.
class SizeHandle : public QWidget {
    Q_OBJECT
public:
    SizeHandle(Qt::CursorShape cursor, QSize size, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A picture box: a flat panel with a 1-pixel border and its caption, holding the photo.
class PictureBoxPanel : public QFrame {
    Q_OBJECT
public:
    explicit PictureBoxPanel(QWidget* parent = nullptr);
    static QString Caption(); // "Click to insert photo"

protected:
    void paintEvent(QPaintEvent* event) override;
};

struct TextBoxGroup {
    TextLabel* label = nullptr;
    QPlainTextEdit* memo = nullptr;
    BoxFrame* shape = nullptr;
    SizeHandle* widthHandle = nullptr; // shp_WE
    SizeHandle* heightHandle = nullptr; // shp_NS
    explicit operator bool() const { return label != nullptr; }
};

struct PictureBoxGroup {
    PictureBoxPanel* box = nullptr;
    PictureControl* photo = nullptr;
    SizeHandle* heightHandle = nullptr; // pnl_PicNS
    SizeHandle* widthHandle = nullptr; // pnl_PicWE
    QToolButton* moveButton = nullptr; // btn_PicMove
    explicit operator bool() const { return box != nullptr; }
};

// Creates the members of a box under picture (the card picture control), hidden.
TextBoxGroup CreateTextBoxGroup(QWidget* picture, int number);
PictureBoxGroup CreatePictureBoxGroup(QWidget* picture, int number);

// Finds the members of a box by name; an empty group when the box has no controls.
TextBoxGroup FindTextBoxGroup(const QWidget* picture, int number);
PictureBoxGroup FindPictureBoxGroup(const QWidget* picture, int number);

// Destroys or hides every member of a group.
void DestroyGroup(const TextBoxGroup& group);
void DestroyGroup(const PictureBoxGroup& group);
void HideGroup(const TextBoxGroup& group);
void HideGroup(const PictureBoxGroup& group);
