/*
 * Loads the user's settings once, at construction, and lets that one outcome govern the later
 * calls: after a failed load, Read finds nothing and Write changes nothing.
 */
#include "SettingsStore.h"

#include <QStringList>

#include <cstdio>

SettingsStore::SettingsStore()
    : settings(QSettings::NativeFormat, QSettings::UserScope, "corvane", "DemoCorvane") {
    // QSettings reads the file on its first use.
    settings.allKeys();
    switch (settings.status()) {
        case QSettings::NoError: return;
        case QSettings::AccessError:
            std::fprintf(stderr,
                         "DemoCorvane: the settings in %s cannot be read; they are ignored\n",
                         qPrintable(settings.fileName()));
            break;
        case QSettings::FormatError:
            std::fprintf(stderr,
                         "DemoCorvane: the settings in %s are malformed; they are ignored\n",
                         qPrintable(settings.fileName()));
            break;
    }
    // Reached only from the two error cases, as NoError returns inside the switch.
    usable = false;
}

std::optional<QString> SettingsStore::Read(const QString& name) const {
    // Asking contains first keeps a missing name apart from a stored empty text.
    if (!usable || !settings.contains(name)) return std::nullopt;
    return settings.value(name).toString();
}

void SettingsStore::Write(const QString& name, const QString& value) {
    if (!usable) return;
    settings.setValue(name, value);
    // Writes the file now instead of when the event loop or the destructor gets to it.
    settings.sync();
}
