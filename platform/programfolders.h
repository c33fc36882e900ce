#pragma once

#include <QString>
#include <QStringList>

namespace piyomoji {

// Where the program finds what it ships and keeps what it writes. A program folder as
// `make run` and `make install` lay it out holds everything: the program, its plugins, its
// sounds and shipped sets, and, where it can be written, the data files. A system install
// lays the program out as Debian does: the program in PREFIX/bin, its plugins in
// PREFIX/lib/x86_64-linux-gnu/piyomoji (the multiarch folder the build was made for), its
// sounds and shipped sets in PREFIX/share/piyomoji, and the data files in a data folder of the
// user's or the school's.
struct ProgramFolders {
    QString plugins; // the plugins, loaded on first use
    QString shipped; // the sounds and the shipped problem sets, only read
    QString data;    // the data files and the teachers' sets: the screens' program folder
};

// The setting that names the data folder: the key DataFolder of piyomoji/piyomoji.conf in the
// user's configuration folder (~/.config) and in the system's (/etc/xdg).
inline constexpr char dataFolderKey[] = "DataFolder";

// The settings files that may name the data folder, the user's first; the first that names
// one wins.
QStringList dataFolderSettingFiles();

// The data folder the settings name, "~" at its start standing for the home folder and a
// relative path taken from the home folder; empty where none names one.
QString configuredDataFolder();

// The data folder where the program's own folder is not one: the one the settings name, or
// else the user's own ~/.local/share/piyomoji, made where it is missing.
QString dataFolderElsewhere();

// The folders of the program whose executable lies in `programFolder`: a system install where
// that folder is a "bin" folder, else a program folder of its own, which is the data folder
// where a file can be made in it.
ProgramFolders findProgramFolders(const QString &programFolder);

} // namespace piyomoji
