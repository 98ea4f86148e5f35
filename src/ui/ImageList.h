#pragma once
#include <QIcon>

// The pictures of the main window's image list, by number: the tool bar's commands and the
// tree and list icons. The desktop's icon theme supplies them where it has a fitting one; the
// program's own pictures stand in otherwise. A number without a picture gives a null icon.
QIcon ImageListIcon(int number);

// The program's icon, for its windows.
QIcon ProgramIcon();
