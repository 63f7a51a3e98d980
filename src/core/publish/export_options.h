#pragma once
// The options that shape the exported documents: header, plain text and page
// width of the HTML pages, the PDF's contents page and page breaks, and the
// animated-GIF and movie settings. They live in the settings table; the export
// windows read them each time they open and write back the tab they exported.

#include <QString>

namespace tactivo {

class TData1;

struct ExportOptions {
    // HTML
    bool htmlOnePage = true;  // "Htmcaone": a category on one page, else a page per play
    bool htmlContents = true; // "Htmcacon"
    bool htmlHeader = true;   // "Htmcahea"
    bool htmlPlain = false;   // "Htmcapla"
    int htmlWidth = 776;      // "Htmcawid", kept within 350..2000
    bool htmlBrowse = false;  // "Htmcabro": open the page when written
    bool pngPictures = true;  // "Htmlpng": pictures of pages as PNG, else JPEG
    // PDF
    bool pdfContents = true;        // "Pdfcacon"
    bool pdfHeader = true;          // "Pdfcahea"
    bool pdfPlayOnNewPage = false;  // "Pdfcapag"
    bool pdfCategoryOnNewPage = true;  // "Pdfqucap" (play list only)
    bool pdfPlain = false;          // "Pdfcapla"
    bool pdfFonts = false;          // "Pdfcainc"
    int pdfImageSize = 100;         // "Pdfcaimg": picture size in percent, 1..100
    bool pdfReader = false;         // "Pdfcabro": open the PDF when written
    // Animated GIF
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
    bool gifBrowse = false;   // "Gifbrowe"
    // Movie
    bool swfButtons = true;          // "Swfbutto"
    int swfButtonColour = 0x10D8FF;  // its number: the colour of the button bar, 0 for none
    bool swfSmooth = false;          // "Swfsmoot": frames supersampled
    bool swfInHtml = true;    // "Swfhtml"
    bool swfHeader = true;    // "Swfhead"
    bool swfPlain = false;    // "Swfplain"
    int swfWidth = 776;       // "Swfwidth"
    int swfFirstDelay = 500;  // "Swffirst"
    int swfNormalDelay = 10;  // "Swfnorma"
    int swfSketchDelay = 300; // "Swfsketc"
    int swfLastDelay = 500;   // "Swflast"
    bool swfBrowse = false;   // "SwfBrowe"
};

// The category window and the play-list window keep the HTML and PDF options
// under their own keys ("…ca…" and "…qu…"); the animation options are shared.
enum class ExportSettings { Category, PlayList };

// The tabs of the export windows, each storing its own options.
enum class ExportTab { Html, Pdf, Gif, Flash };

// The options as stored; a number at or below 0 takes its default, the page
// widths and the picture size are brought into their ranges.
ExportOptions loadExportOptions(const TData1& data, ExportSettings which = ExportSettings::Category);

// Writes back the options of one tab.
void storeExportOptions(TData1& data, const ExportOptions& options, ExportTab tab,
                        ExportSettings which = ExportSettings::Category);

// The folder the tab's save dialog opened in last ("Expcahtm" …), and storing it.
QString exportFolder(const TData1& data, ExportTab tab, ExportSettings which);
void storeExportFolder(TData1& data, ExportTab tab, ExportSettings which, const QString& folder);

} // namespace tactivo
