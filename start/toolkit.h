#pragma once

class QApplication;
class QTranslator;

// What the program sets up in the toolkit before its first screen: the style and the fonts the
// screens name.
void setUpToolkit(QApplication &application);

// Qt's own texts (the buttons of message boxes, the file and colour dialogs) in Japanese,
// like the rest of the program. The translator must outlive the application's use of it.
void loadQtTranslation(QApplication &application, QTranslator &translator);
