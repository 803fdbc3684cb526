#pragma once

class QComboBox;

namespace quillorn {

// On Linux, Qt announces a combo box by its current entry and ignores the
// accessible name it was given. From this call on, a combo box with an
// accessible name is announced by that name, its current entry being its
// value; one without keeps Qt's way. Installs the interface once for the
// whole program and renews the one Qt may already hold for combo.
void UseAccessibleNameOf(QComboBox& combo);

}  // namespace quillorn
