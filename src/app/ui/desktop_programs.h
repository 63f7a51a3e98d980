#pragma once
// What the desktop offers to open the files the program writes.

namespace tactivo {

// Whether a program is set up to open PDF files.
bool pdfReaderInstalled();

} // namespace tactivo
