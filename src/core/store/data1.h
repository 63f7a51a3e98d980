#pragma once
// The table module: owns every in-memory table for the whole run and offers the
// play-level, sequence-level and settings accessors the rest of the program uses.

#include "play_rows.h"
#include "settings_rows.h"
#include "table.h"
#include "undo_row.h"

#include <QStringList>

namespace tactivo {

// The three slots of one setting.
struct ParamValue {
    QString text;
    bool flag = false;
    int number = 0;
    bool operator==(const ParamValue&) const = default;
};

// The print window's settings, read and written together.
struct PrintParams {
    bool Rows = false;
    bool A4 = false;
    int Fontsize = 0;
    int Quality = 0;
    int Printmod = 0;
    QString Headtext;
    bool Fullpage = false;
};

class TData1 {
public:
    Table<PlayRow> PlayDataset1;
    Table<SequenceRow> SequenceDataSet1;
    Table<PartRow> PartsDataset1;
    Table<GraphRow> GraphDataSet1;
    Table<ParamRow> ParamDataSet1;
    Table<ControlRow> ControlDataSet1;
    Table<UndoRow> UndoDataSet1;

    // The settings and per-user values as last read from their files or
    // written there. A save writes back only what changed since, so two
    // programs running at once do not undo each other's changes.
    Table<ParamRow> ParamFileRows;
    Table<ControlRow> ControlFileRows;

    // Plays.
    bool PlayExists(const QString& category, const QString& name) const;
    // Copies the header of (category, name) into `info`; an unknown play leaves it as it was.
    void GetPlayInfo(const QString& category, const QString& name, PlayInfo_type& info) const;
    void SetPlayInfo(const QString& category, const QString& name, const PlayInfo_type& info);
    QStringList CategoryList() const;
    QStringList PlayNames(const QString& category) const;

    // Sequences of the loaded play.
    int SequenceCount() const;
    int DrawingSequenceCount() const;
    int CountNormalBefore(int k) const;
    int GetDrawingnr(int sequence) const;
    QString GetSequenceText(int sequence) const;
    QString GetSequenceFocus(int sequence) const;
    QString GetSequenceExtra(int sequence) const;
    bool IsAnimationOnly(int sequence) const;
    void SetAnimationOnly(int sequence, bool flag);
    void AddSequence(int sequence, int drawingnr, bool animationOnly);
    void DeleteSequenceRow(int sequence);
    int MaxDrawingnr() const;
    void ClearLoadedPlay();

    // Parts of one drawing in ascending part number.
    std::vector<PartRow> DrawingParts(int drawingnr) const;
    int MaxTagnr() const;
    // MaxTagnr() + 1, or a free tag when the largest tag is the largest int.
    int NextTagnr() const;

    // Settings.
    ParamValue GetParam(const QString& key) const;
    void SetParam(const QString& key, const QString& text, bool flag, int number);
    void AddParam(const QString& key, const QString& text, bool flag, int number);
    void DeleteParam(const QString& key);
    void GetPlugin(QString& name, int& number) const;
    // The court picture set a drawing takes: the active plug-in's name followed by
    // its number, or nothing when no plug-in is in use.
    QString ActivePluginText() const;
    PrintParams GetPrintParams() const;
    void SetPrintParams(const PrintParams& p);

    // Per-user, per-computer values, stored in chunks of 255 characters.
    QString GetControlText(const QString& key, const QString& login, const QString& computer) const;
    int GetControlNumber(const QString& key, const QString& login, const QString& computer) const;
    void SetControl(const QString& key, const QString& login, const QString& computer, int number,
                    const QString& text);
};

} // namespace tactivo
