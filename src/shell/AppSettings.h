#pragma once
// The editor's persistent settings (application "Quarrymark", section "General"), read and written
// through the platform's settings store at the moments the program needs them.
#include <QByteArray>
#include <QString>

namespace qm {

class Platform;

namespace SettingKeys {
inline const QString Disclaimer = QStringLiteral("Disclaimer");
inline const QString Sound = QStringLiteral("Sound");
inline const QString Snide = QStringLiteral("Snide");
inline const QString MyPath = QStringLiteral("MyPath");
inline const QString GamePath = QStringLiteral("DKII_Path");
inline const QString MiniMapDraw = QStringLiteral("MiniMapDraw");
inline const QString OwnerMarks = QStringLiteral("OwnerMarks");
inline const QString GridLines = QStringLiteral("GridLines");
inline const QString Things = QStringLiteral("ShowThings");
inline const QString ActionPoints = QStringLiteral("ShowActionPoints");
inline const QString WindowGeometry = QStringLiteral("WindowGeometry");
inline const QString WindowLayout = QStringLiteral("WindowLayout");
} // namespace SettingKeys

class AppSettings {
  public:
    explicit AppSettings(Platform& platform) : m_platform(platform) {}

    // "no" (the default) until the disclaimer has been accepted.
    QString disclaimer();
    void acceptDisclaimer();

    // Truth values: True/False in any case, or a number (0 false). Anything else counts as the default (on).
    bool sound();
    bool snide();
    void storeSound(bool on);
    void storeSnide(bool on);
    // The map view's owner marks and grid lines, both on by default.
    bool ownerMarks();
    bool gridLines();
    void storeOwnerMarks(bool on);
    void storeGridLines(bool on);
    // The things drawn on the map view, on by default.
    bool things();
    void storeThings(bool on);
    // The action points drawn above the map, on by default.
    bool actionPoints();
    void storeActionPoints(bool on);
    // The main window's size, place and state (maximised or not), as Qt saves it; empty when none stored.
    QByteArray windowGeometry();
    void storeWindowGeometry(const QByteArray& geometry);
    // Where the main window's docks are and whether they are shown (the Problems panel), as Qt saves it.
    QByteArray windowLayout();
    void storeWindowLayout(const QByteArray& layout);

    // Index 0..3 of the mini map drawing mode; default 1. Truth words and numbers outside 0..3 give 1.
    int miniMapDrawMode();
    void storeMiniMapDrawMode(int index);

    void storeProgramFolder(const QString& folder);
    QString gamePath();
    void storeGamePath(const QString& folder);

    void flush();

    // The conversion rule for stored truth values; `ok` false when the text is neither word nor number.
    static bool ParseTruth(const QString& text, bool& ok);

  private:
    bool readTruth(const QString& key);
    void storeTruth(const QString& key, bool on); // as "True" or "False"
    // Binary values (Qt's saved window geometry and layout) kept as base64 text; empty when none stored.
    QByteArray readBytes(const QString& key);
    void storeBytes(const QString& key, const QByteArray& bytes);

    Platform& m_platform;
};

} // namespace qm
