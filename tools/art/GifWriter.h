#pragma once
#include <QImage>
#include <QString>

// Writes a picture as a GIF89a file (Qt reads GIF but does not write it): a palette of up
// to 256 colours chosen by median cut, error-diffusion dithering, LZW-compressed.
bool WriteGif(const QImage& image, const QString& file);

// The GIF file's bytes; empty for an empty picture.
QByteArray EncodeGif(const QImage& image);
