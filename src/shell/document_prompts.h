#pragma once
// What the document needs of the user interface: its questions as message boxes, the
// File Open and Save As dialogs, the caption and the view refresh.

// Installs the program's document callbacks; the main window must exist.
void InstallDocumentPrompts();
