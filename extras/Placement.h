#pragma once
// Where the help window and the about box appear: over the main window.

class QWidget;

// The application's main window: the active window when it is a plain
// top-level window, else the first visible one; nullptr when there is none.
QWidget* MainWindow();

// Centres window over mainWindow (its own size, no frame), or on the primary
// screen when there is no main window.
void CenterOver(QWidget* window, const QWidget* mainWindow);
