#pragma once
#include <QString>

// Why writing into folder failed, in the user's words: "the folder is read-only", "the disk is
// full", or else the lower-level error text given.
QString WriteFailureReason(const QString& folder, const QString& error);
