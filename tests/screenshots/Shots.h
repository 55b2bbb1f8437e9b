#pragma once
// Pictures of the windows for a look at their layout: every picture goes into the folder the
// program was given, under its own name. A picture that cannot be saved fails its shot.

#include <QString>

class QWidget;

namespace calyx::shots {

// The folder the pictures go to.
const QString &folder();
void setFolder(const QString &path);

// Saves a picture of the window as it is now under the name in the folder.
void save(QWidget *w, const QString &name);

}  // namespace calyx::shots
