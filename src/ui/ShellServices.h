#pragma once
#include <QString>

// Asks the desktop to open a file or web address. No result and no message on failure.
void OpenDocument(const QString& pathOrAddress);

// The address of a page of the maker's web site, by path ("/index.htm").
QString MakerPage(const QString& path);

// The help file in the program folder, shown at the topic indexed under the keyword;
// "Could not find the Velloma help file!" when it is missing.
void ShowHelpTopic(const QString& keyword);

// The help file that ShowHelpTopic opens.
QString HelpFilePath();
