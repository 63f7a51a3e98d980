/*
 * Maps ExportOptions to and from the settings table through TData1's GetParam and SetParam. The
 * HTML and PDF options take their keys from one of two key tables, chosen by the window, while the
 * GIF and movie keys are shared. Loading fills every field: a stored number at or below 0 takes
 * its default, and widths, picture size, loop count and delays are clamped. Storing writes one tab
 * only. Where a flag and a number share a key, as "Gifloop" and "Swfbutto" do, they are read and
 * written together.
 */
#include "export_options.h"

#include "../store/data1.h"

#include <algorithm>

namespace tactivo {

namespace {

// Example: 0 or -5 with fallback 776 gives 776; 900 stays 900.
int positiveOr(int value, int fallback)
{
    return value <= 0 ? fallback : value;
}

// The keys of the HTML and PDF options, per window.
struct DocumentKeys {
    const char *onePage, *contents, *htmlHeader, *htmlPlain, *htmlWidth, *htmlBrowse;
    const char *pdfContents, *pdfHeader, *pdfPlayPage, *pdfCategoryPage, *pdfPlain, *pdfFonts, *pdfImage, *pdfReader;
};

// Any value other than Category takes the play-list keys. The category table has an empty
// page-per-category key, which both load and store skip.
const DocumentKeys& keysOf(ExportSettings which)
{
    static const DocumentKeys category{"Htmcaone", "Htmcacon", "Htmcahea", "Htmcapla", "Htmcawid", "Htmcabro",
                                       "Pdfcacon", "Pdfcahea", "Pdfcapag", "",         "Pdfcapla", "Pdfcainc",
                                       "Pdfcaimg", "Pdfcabro"};
    static const DocumentKeys list{"Htmquone", "Htmqucon", "Htmquhea", "Htmqupla", "Htmquwid", "Htmqubro",
                                   "Pdfqucon", "Pdfquhea", "Pdfqupag", "Pdfqucap", "Pdfqupla", "Pdfquinc",
                                   "Pdfquimg", "Pdfqubro"};
    return which == ExportSettings::Category ? category : list;
}

// The Gif and Flash folders use one key for both windows. The return after the switch covers a tab
// value outside the enumeration.
const char* folderKey(ExportTab tab, ExportSettings which)
{
    const bool list = which == ExportSettings::PlayList;
    switch (tab) {
    case ExportTab::Html: return list ? "Expquhtm" : "Expcahtm";
    case ExportTab::Pdf: return list ? "Expqupdf" : "Expcapdf";
    case ExportTab::Gif: return "Expcagif";
    case ExportTab::Flash: return "Expcaswf";
    }
    return "Expcahtm";
}

} // namespace

ExportOptions loadExportOptions(const TData1& data, ExportSettings which)
{
    auto flag = [&](const char* key) { return data.GetParam(key).flag; };
    auto number = [&](const char* key) { return data.GetParam(key).number; };
    const DocumentKeys& k = keysOf(which);
    ExportOptions o;
    o.htmlOnePage = flag(k.onePage);
    o.htmlContents = flag(k.contents);
    o.htmlHeader = flag(k.htmlHeader);
    o.htmlPlain = flag(k.htmlPlain);
    // A missing or zero width is the default; any other is held to what a page can show.
    o.htmlWidth = std::clamp(positiveOr(number(k.htmlWidth), 776), 350, 2000);
    o.htmlBrowse = flag(k.htmlBrowse);
    o.pngPictures = flag("Htmlpng");
    o.pdfContents = flag(k.pdfContents);
    o.pdfHeader = flag(k.pdfHeader);
    o.pdfPlayOnNewPage = flag(k.pdfPlayPage);
    // An empty key reads as false without a lookup, so the category window always loads this
    // option as off.
    o.pdfCategoryOnNewPage = *k.pdfCategoryPage && flag(k.pdfCategoryPage);
    o.pdfPlain = flag(k.pdfPlain);
    o.pdfFonts = flag(k.pdfFonts);
    // 0 becomes 100, the full size; values above 100 are held to 100.
    o.pdfImageSize = std::clamp(positiveOr(number(k.pdfImage), 100), 1, 100);
    o.pdfReader = flag(k.pdfReader);

    o.gifTransparent = flag("Giftrans");
    o.gifLoop = flag("Gifloop");
    // The same key holds the loop flag and the count: a count of 0 or less means one play, and the
    // count is capped at 32767.
    o.gifTimes = std::clamp(positiveOr(number("Gifloop"), 1), 1, 32767);
    o.gifInHtml = flag("Gifhtml");
    o.gifHeader = flag("Gifhead");
    o.gifPlain = flag("Gifplain");
    o.gifWidth = std::clamp(positiveOr(number("Gifwidth"), 776), 350, 2000);
    // A delay of 0 or less takes its default, and any delay is capped at 1000: 4000 gives 1000.
    o.gifFirstDelay = std::min(positiveOr(number("Giffirst"), 500), 1000);
    o.gifNormalDelay = std::min(positiveOr(number("Gifnorma"), 10), 1000);
    o.gifSketchDelay = std::min(positiveOr(number("Gifsketc"), 300), 1000);
    o.gifLastDelay = std::min(positiveOr(number("Giflast"), 500), 1000);
    o.gifBrowse = flag("Gifbrowe");

    o.swfButtons = flag("Swfbutto");
    // Negative numbers give 0; only the low 24 bits of the colour are kept.
    o.swfButtonColour = std::max(0, number("Swfbutto")) & 0xFFFFFF;
    o.swfSmooth = flag("Swfsmoot");
    o.swfInHtml = flag("Swfhtml");
    o.swfHeader = flag("Swfhead");
    o.swfPlain = flag("Swfplain");
    o.swfWidth = std::clamp(positiveOr(number("Swfwidth"), 776), 350, 2000);
    o.swfFirstDelay = std::min(positiveOr(number("Swffirst"), 500), 1000);
    o.swfNormalDelay = std::min(positiveOr(number("Swfnorma"), 10), 1000);
    o.swfSketchDelay = std::min(positiveOr(number("Swfsketc"), 300), 1000);
    o.swfLastDelay = std::min(positiveOr(number("Swflast"), 500), 1000);
    o.swfBrowse = flag("SwfBrowe");
    return o;
}

void storeExportOptions(TData1& data, const ExportOptions& o, ExportTab tab, ExportSettings which)
{
    auto flag = [&](const char* key, bool on) {
        // The flag is written with the key's current number, so a number sharing the key is kept.
        if (*key)
            data.SetParam(key, QString(), on, data.GetParam(key).number);
    };
    // Sets the flag and the number at once; numbers with no flag of their own are written with
    // false.
    auto number = [&](const char* key, bool on, int value) { data.SetParam(key, QString(), on, value); };
    const DocumentKeys& k = keysOf(which);
    switch (tab) {
    case ExportTab::Html:
        flag(k.onePage, o.htmlOnePage);
        flag(k.contents, o.htmlContents);
        flag(k.htmlHeader, o.htmlHeader);
        flag(k.htmlPlain, o.htmlPlain);
        number(k.htmlWidth, true, std::clamp(o.htmlWidth, 350, 2000));
        flag(k.htmlBrowse, o.htmlBrowse);
        break;
    case ExportTab::Pdf:
        flag(k.pdfContents, o.pdfContents);
        flag(k.pdfHeader, o.pdfHeader);
        flag(k.pdfPlayPage, o.pdfPlayOnNewPage);
        flag(k.pdfCategoryPage, o.pdfCategoryOnNewPage);
        flag(k.pdfPlain, o.pdfPlain);
        flag(k.pdfFonts, o.pdfFonts);
        number(k.pdfImage, false, std::clamp(o.pdfImageSize, 1, 100));
        flag(k.pdfReader, o.pdfReader);
        break;
    case ExportTab::Gif:
        flag("Giftrans", o.gifTransparent);
        // The loop flag and the play count share this key.
        number("Gifloop", o.gifLoop, std::clamp(o.gifTimes, 1, 32767));
        flag("Gifhtml", o.gifInHtml);
        flag("Gifhead", o.gifHeader);
        flag("Gifplain", o.gifPlain);
        number("Gifwidth", false, std::clamp(o.gifWidth, 350, 2000));
        number("Giffirst", false, o.gifFirstDelay);
        number("Gifnorma", false, o.gifNormalDelay);
        number("Gifsketc", false, o.gifSketchDelay);
        number("Giflast", false, o.gifLastDelay);
        flag("Gifbrowe", o.gifBrowse);
        break;
    case ExportTab::Flash:
        // The button flag and the bar colour share this key.
        number("Swfbutto", o.swfButtons, o.swfButtonColour & 0xFFFFFF);
        flag("Swfsmoot", o.swfSmooth);
        flag("Swfhtml", o.swfInHtml);
        flag("Swfhead", o.swfHeader);
        flag("Swfplain", o.swfPlain);
        number("Swfwidth", false, std::clamp(o.swfWidth, 350, 2000));
        number("Swffirst", false, o.swfFirstDelay);
        number("Swfnorma", false, o.swfNormalDelay);
        number("Swfsketc", false, o.swfSketchDelay);
        number("Swflast", false, o.swfLastDelay);
        flag("SwfBrowe", o.swfBrowse);
        break;
    }
}

QString exportFolder(const TData1& data, ExportTab tab, ExportSettings which)
{
    // The folder is the text part of the setting.
    return data.GetParam(folderKey(tab, which)).text;
}

void storeExportFolder(TData1& data, ExportTab tab, ExportSettings which, const QString& folder)
{
    data.SetParam(folderKey(tab, which), folder, true, 0);
}

} // namespace tactivo
