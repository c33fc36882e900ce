#pragma once

#include <QString>
#include <QStringList>

namespace piyomoji {

// The names of problem-set files: which files the cover lists, and the set's name as the
// results record it (naiyou).

// The patterns of the files the cover lists: "*.kam", then "*.ka1" to "*.ka6".
QStringList setFilePatterns();

// Whether the cover lists a file of this name (without folder): one of the patterns, in any
// case, and not hidden (a name that begins with a dot).
bool isListedSetFile(const QString &fileName);

// The set's name: the name of its file without the folder and the extension, as the cover
// records it in the results and prints it on the sheet, and as the editor checks a name it
// saves under.
QString setNameOf(const QString &fileName);

// The set files the cover lists: those of `folder`, and beside them the shipped sets of
// `shippedFolder` for which `folder` has no file of the same name; sorted by name. A shipped
// folder that is `folder` itself lists it once.
QStringList listedSetFiles(const QString &folder, const QString &shippedFolder);

// The file to read for the listed set `name`: the name itself, relative to the working folder,
// where that folder has it, else the shipped set in `shippedFolder` where it is one.
QString listedSetPath(const QString &name, const QString &shippedFolder);

// The set's name as a results file can hold it and give it back unchanged: composed
// (Unicode NFC); a character that code page 932 gives back as another (〜, ‖, −, ¢, £, ¬,
// ¥ …) replaced by what comes back; a double quote, which a quoted text cannot hold, by
// "”"; a line end and anything else outside code page 932 by "？".
QString recordableName(const QString &name);

// Whether recordableName loses nothing of the name: no double quote, no line end, nothing
// outside code page 932 (characters only written another way do not count as lost).
bool isRecordableName(const QString &name);

} // namespace piyomoji
