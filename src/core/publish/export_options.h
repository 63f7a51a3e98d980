#pragma once
// The options that shape the play documents: header, plain text and page width
// of the HTML and PDF documents, and the animated-GIF settings. They live in
// the settings table; the document windows read them each time they open.

#include <QString>

namespace tactivo {

class TData1;

struct ExportOptions {
    bool pdfHeader = true;    // "Pdfcahea"
    bool pdfPlain = false;    // "Pdfcapla"
    bool htmlHeader = true;   // "Htmcahea"
    bool htmlPlain = false;   // "Htmcapla"
    int htmlWidth = 776;      // "Htmcawid", kept within 350..2000
    bool gifTransparent = true;  // "Giftrans"
    bool gifLoop = true;         // "Gifloop": endless, else gifTimes plays
    int gifTimes = 1;
    bool gifInHtml = true;    // "Gifhtml"
    bool gifHeader = true;    // "Gifhead"
    bool gifPlain = false;    // "Gifplain"
    int gifWidth = 776;       // "Gifwidth"
    int gifFirstDelay = 500;  // "Giffirst"
    int gifNormalDelay = 10;  // "Gifnorma"
    int gifSketchDelay = 300; // "Gifsketc"
    int gifLastDelay = 500;   // "Giflast"
};

// The options as stored; a number at or below 0 takes its default, the HTML
// width is brought into its range.
ExportOptions loadExportOptions(const TData1& data);

} // namespace tactivo
