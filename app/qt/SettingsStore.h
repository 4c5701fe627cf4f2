// The player's settings between runs, in QSettings' file for the user:
// $XDG_CONFIG_HOME/corvane/DemoCorvane.conf (~/.config without it).
#pragma once

#include <QSettings>
#include <QString>

#include <optional>

class SettingsStore {
public:
    // A file that cannot be read or is malformed is said so in one line on
    // standard error, and then neither read nor written: the user's file is
    // never overwritten with what the player could make of it.
    SettingsStore();

    std::optional<QString> Read(const QString& name) const;
    void Write(const QString& name, const QString& value);

private:
    QSettings settings;
    bool usable = true;
};
