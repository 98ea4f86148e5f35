#pragma once
#include <QString>

#include <zip.h>

// A read-only libzip source over a file that reads it in a few large windows: opening an archive
// and reading one small entry then costs one or two reads of the file instead of many small
// seeks and reads. Null (with error set) when the file cannot be opened.
zip_source_t* OpenZipFileSource(const QString& file, zip_error_t* error);
