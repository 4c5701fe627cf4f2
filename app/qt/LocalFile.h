// File names on Linux are bytes; Qt's texts, and the player's road from the
// shell through UTF-16 to the engine's UTF-8, carry only names that are valid
// UTF-8. A name of other bytes (from another system, an old archive) still
// reaches the engine through a path that is.
#pragma once

#include <QByteArray>
#include <QString>

class QUrl;

// The absolute path, as UTF-16, by which the player plays the file that
// `name` (absolute, or relative to the current directory) names. For a name
// that UTF-16 carries, that is the name itself. Otherwise it is a symbolic
// link to the file, in a directory of the player's own below the user's
// runtime directory, named as a file manager shows the name: each byte that
// is not UTF-8 as U+FFFD. Where no link can be made, the name as Qt decodes
// it, which the engine then reports it cannot open.
QString PathReaching(const QByteArray& name);

// The same for a dropped file:// URL, whose percent-encoded bytes are the name's.
QString PathReaching(const QUrl& localFile);
