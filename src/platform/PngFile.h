#pragma once
#include <QFileDevice>
#include <QImage>
#include <QString>

// Writes the image, with its text keys, as a PNG file: under a temporary name that is moved
// over the path only when complete, so no reader ever sees half a file. With permissions
// given, the file has exactly those. False with a reason when anything fails; the path is
// then left as it was.
[[nodiscard]] bool SavePngFile(const QImage& image, const QString& path, QString* error,
    QFileDevice::Permissions permissions = {});
