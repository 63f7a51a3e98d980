#include "export_options.h"

#include "../store/data1.h"

#include <algorithm>

namespace tactivo {

namespace {

int positiveOr(int value, int fallback)
{
    return value <= 0 ? fallback : value;
}

} // namespace

ExportOptions loadExportOptions(const TData1& data)
{
    auto flag = [&](const char* key) { return data.GetParam(key).flag; };
    auto number = [&](const char* key) { return data.GetParam(key).number; };
    ExportOptions o;
    o.pdfHeader = flag("Pdfcahea");
    o.pdfPlain = flag("Pdfcapla");
    o.htmlHeader = flag("Htmcahea");
    o.htmlPlain = flag("Htmcapla");
    // A missing or zero width is the default; any other is held to what a page can show.
    o.htmlWidth = std::clamp(positiveOr(number("Htmcawid"), 776), 350, 2000);
    o.gifTransparent = flag("Giftrans");
    o.gifLoop = flag("Gifloop");
    o.gifTimes = positiveOr(number("Gifloop"), 1);
    o.gifInHtml = flag("Gifhtml");
    o.gifHeader = flag("Gifhead");
    o.gifPlain = flag("Gifplain");
    o.gifWidth = positiveOr(number("Gifwidth"), 776);
    o.gifFirstDelay = positiveOr(number("Giffirst"), 500);
    o.gifNormalDelay = positiveOr(number("Gifnorma"), 10);
    o.gifSketchDelay = positiveOr(number("Gifsketc"), 300);
    o.gifLastDelay = positiveOr(number("Giflast"), 500);
    return o;
}

} // namespace tactivo
