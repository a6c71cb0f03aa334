#pragma once
// ShowMessageBox for a text of the program's string table.

// Shows the text of that number (an empty text when the table has none) with
// the style; returns the button identifier.
int ShowMessageBoxId(unsigned stringId, unsigned style);
