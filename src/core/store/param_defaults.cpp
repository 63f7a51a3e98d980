/*
 * Holds the table of default settings, each row a key with a default text, flag and number, and
 * offers it three ways. It can be walked as a span, searched for one key's number, or handed row
 * by row to the settings store. All three read the same constant array, so a row added there shows
 * up in each of them.
 */
#include "param_defaults.h"

#include "data1.h"

namespace tactivo {

namespace {

// T and F fill the flag column of each row below.
constexpr bool T = true;
constexpr bool F = false;

// Keys that no default names ("Pdfcabro", "Yournam", "Saveinit", …) read as
// ("", false, 0) until first written.
constexpr ParamDefault kDefaults[] = {
    {"Counter", "", T, 0},
    {"Border", "", T, 0xE0FCFF},
    {"Court", "", T, 0x10D8FF},
    {"Threepoi", "", T, 0xFFFFFF},
    {"Bucket", "", T, 0xFFFFFF},
    {"Defense", "1", T, 0xE0D488},
    {"Offense", "0", T, 0xD0FFF8},
    {"Triangle", "", T, 0xE0D488},
    {"Speed", "", T, 20},
    {"Abrush", "", F, 12},
    {"Rows", "", T, 0},
    {"A4", "", F, 0},
    {"Fontsize", "", T, 9},
    {"Quality", "", T, 2},
    {"Printmod", "", T, 3},
    {"Headtext", "Playbook", T, 0},
    {"Fullpage", "", F, 0},
    {"Oldprint", "", F, 0},
    {"Fname1", "Arial", F, 0},
    {"Fname2", "", F, 0},
    {"Fcolor", "", F, 0},
    {"Fcharset", "", F, 1},
    {"Fheight", "", F, -13},
    {"Fsize", "", F, 10},
    {"Fbold", "", F, 0},
    {"Fitalic", "", F, 0},
    {"Funder", "", F, 0},
    {"Fstrike", "", F, 0},
    {"Prevpos", "", F, 0},
    {"Prevline", "", F, 0},
    {"Backup", "", T, 0},
    {"Plugin", "", F, 0},
    {"Snap", "", F, 20},
    {"Htmlpng", "", T, 0},
    {"Showall", "", F, 0},
    {"Automove", "", F, 0},
    {"Keepdown", "", F, 0},
    {"Antiexp", "", T, 0},
    {"Showhis", "", T, 0},
    {"Zfactor", "", F, 100},
    {"Antiexp2", "", F, 0},
    {"Antiexp3", "", F, 0},
    {"Pdfcacon", "", T, 0},
    {"Pdfcahea", "", T, 0},
    {"Pdfcapag", "", F, 0},
    {"Pdfcapla", "", F, 0},
    {"Pdfcainc", "", F, 0},
    {"Pdfcaimg", "", F, 100},
    {"Htmcaone", "", T, 0},
    {"Htmcacon", "", T, 0},
    {"Htmcahea", "", T, 0},
    {"Htmcapla", "", F, 0},
    {"Htmcawid", "", T, 776},
    {"Pdfqucon", "", T, 0},
    {"Pdfquhea", "", T, 0},
    {"Pdfqucap", "", T, 0},
    {"Pdfqupag", "", F, 0},
    {"Pdfqupla", "", F, 0},
    {"Pdfquinc", "", F, 0},
    {"Pdfquimg", "", F, 100},
    {"Htmquone", "", T, 0},
    {"Htmqucon", "", T, 0},
    {"Htmquhea", "", T, 0},
    {"Htmqupla", "", F, 0},
    {"Htmquwid", "", T, 776},
    {"Giftrans", "", T, 0},
    {"Gifloop", "", T, 1},
    {"Gifhtml", "", T, 0},
    {"Gifhead", "", T, 0},
    {"Gifplain", "", F, 0},
    {"Gifwidth", "", F, 776},
    {"Giffirst", "", F, 500},
    {"Gifnorma", "", F, 10},
    {"Gifsketc", "", F, 300},
    {"Giflast", "", F, 500},
    {"Swfbutto", "", T, 0x10D8FF},
    {"Swfhtml", "", T, 0},
    {"Swfhead", "", T, 0},
    {"Swfplain", "", F, 0},
    {"Swfwidth", "", F, 776},
    {"Swffirst", "", F, 500},
    {"Swfnorma", "", F, 10},
    {"Swfsketc", "", F, 300},
    {"Swflast", "", F, 500},
    {"Swfpassw", "", F, 0},  // the movies' editing password; empty: none
    {"Swfinfou", "", F, 0},  // the web address behind the movies' info button; empty: none
    {"Pqprevie", "", F, 0},
    {"Pqlstonl", "", F, 0},
    {"Pqshwhea", "", T, 0},
    {"Pqconten", "", T, 0},
    {"Pqcatnep", "", T, 0},
    {"Pqplanep", "", F, 0},
    {"Pqnewspa", "", F, 0},
    {"Pqnotext", "", F, 0},
    {"pqhidepl", "", F, 0},
    {"Pqcolpri", "", F, 2},
    {"pqimgqua", "", F, 2},
    {"Prprevie", "", F, 0},
    {"Prlstonl", "", F, 0},
    {"Prshwhea", "", T, 0},
    {"Prconten", "", F, 0},
    {"Prcatnep", "", T, 0},
    {"Prplanep", "", F, 0},
    {"Prnewspa", "", F, 0},
    {"Prnotext", "", F, 0},
    {"prhidepl", "", F, 0},
    {"Prcolpri", "", F, 2},
    {"primgqua", "", F, 2},
};

} // namespace

// The span covers the whole array, so its length follows the table without a separate count.
std::span<const ParamDefault> paramDefaults()
{
    return kDefaults;
}

// Each row goes to AddParam in table order, with the key, text, flag and number exactly as listed.
void AddDefaultParams(TData1& data)
{
    for (const ParamDefault& d : kDefaults)
        data.AddParam(d.key, d.text, d.flag, d.number);
}

// A linear scan with qstricmp, so "fontsize" finds "Fontsize" and gets 9, and "PQHIDEPL" finds
// "pqhidepl". The first match wins. An unknown key gives 0, the same as the many keys whose
// default number is 0, so the result cannot tell the two apart.
int defaultParamNumber(const char* key)
{
    for (const ParamDefault& d : paramDefaults())
        if (qstricmp(d.key, key) == 0)
            return d.number;
    return 0;
}

} // namespace tactivo
