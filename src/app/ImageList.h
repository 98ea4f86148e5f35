#pragma once
#include <QIcon>

// The pictures of the main window's image list, by number: the tool bar's commands and the
// tree and list icons. The desktop's icon theme supplies them where it has a fitting one.
QIcon ImageListIcon(int number);
