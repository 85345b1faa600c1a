/*
 * Gives named, typed access to the editor's settings, each read or written through the platform's
 * settings store under a SettingKeys name. Truth values are written as "True" or "False" but read
 * leniently, and unreadable ones count as on. Binary window state is kept as base64 text. Only the
 * disclaimer and the game path flush the store at once; other writes wait for flush().
 */
#include "AppSettings.h"

#include "platform/Platform.h"

namespace qm {

QString AppSettings::disclaimer() {
    return m_platform.readSetting(SettingKeys::Disclaimer, QStringLiteral("no"));
}

void AppSettings::acceptDisclaimer() {
    m_platform.writeSetting(SettingKeys::Disclaimer, QStringLiteral("yes"));
    // Flushed immediately, so the acceptance reaches the store without waiting for a later
    // flush().
    m_platform.flushSettings();
}

bool AppSettings::ParseTruth(const QString& text, bool& ok) {
    const QString t = text.trimmed();
    ok = true;
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    const double number = t.toDouble(&ok);
    return ok && number != 0.0;
}

bool AppSettings::readTruth(const QString& key) {
    bool ok = false;
    // A missing key reads as "1", which parses to true. Text that does not parse also returns
    // true, so "yes" counts as on, not off.
    const bool value = ParseTruth(m_platform.readSetting(key, QStringLiteral("1")), ok);
    return ok ? value : true;
}

void AppSettings::storeTruth(const QString& key, bool on) {
    m_platform.writeSetting(key, on ? QStringLiteral("True") : QStringLiteral("False"));
}

bool AppSettings::sound() {
    return readTruth(SettingKeys::Sound);
}
bool AppSettings::snide() {
    return readTruth(SettingKeys::Snide);
}

void AppSettings::storeSound(bool on) {
    storeTruth(SettingKeys::Sound, on);
}

bool AppSettings::ownerMarks() {
    return readTruth(SettingKeys::OwnerMarks);
}
bool AppSettings::gridLines() {
    return readTruth(SettingKeys::GridLines);
}

void AppSettings::storeOwnerMarks(bool on) {
    storeTruth(SettingKeys::OwnerMarks, on);
}

QByteArray AppSettings::windowGeometry() {
    return readBytes(SettingKeys::WindowGeometry);
}

void AppSettings::storeWindowGeometry(const QByteArray& geometry) {
    storeBytes(SettingKeys::WindowGeometry, geometry);
}

QByteArray AppSettings::windowLayout() {
    return readBytes(SettingKeys::WindowLayout);
}

void AppSettings::storeWindowLayout(const QByteArray& layout) {
    storeBytes(SettingKeys::WindowLayout, layout);
}

QByteArray AppSettings::readBytes(const QString& key) {
    // A missing key gives an empty string, which decodes to an empty array. Base64 is plain ASCII,
    // so the Latin-1 conversion loses nothing.
    return QByteArray::fromBase64(m_platform.readSetting(key, QString()).toLatin1());
}

void AppSettings::storeBytes(const QString& key, const QByteArray& bytes) {
    m_platform.writeSetting(key, QString::fromLatin1(bytes.toBase64()));
}

void AppSettings::storeGridLines(bool on) {
    storeTruth(SettingKeys::GridLines, on);
}

bool AppSettings::things() {
    return readTruth(SettingKeys::Things);
}

void AppSettings::storeThings(bool on) {
    storeTruth(SettingKeys::Things, on);
}

bool AppSettings::actionPoints() {
    return readTruth(SettingKeys::ActionPoints);
}

void AppSettings::storeActionPoints(bool on) {
    storeTruth(SettingKeys::ActionPoints, on);
}

void AppSettings::storeSnide(bool on) {
    storeTruth(SettingKeys::Snide, on);
}

int AppSettings::miniMapDrawMode() {
    bool ok = false;
    const int index =
        m_platform.readSetting(SettingKeys::MiniMapDraw, QStringLiteral("1")).trimmed().toInt(&ok);
    // "True" fails toInt and gives 1, as do "5" and "-1". The text " 2 " is trimmed and gives 2.
    return ok && index >= 0 && index <= 3 ? index : 1;
}

void AppSettings::storeMiniMapDrawMode(int index) {
    m_platform.writeSetting(SettingKeys::MiniMapDraw, QString::number(index));
}

void AppSettings::storeProgramFolder(const QString& folder) {
    m_platform.writeSetting(SettingKeys::MyPath, folder);
}

QString AppSettings::gamePath() {
    return m_platform.readSetting(SettingKeys::GamePath, QString());
}

void AppSettings::storeGamePath(const QString& folder) {
    m_platform.writeSetting(SettingKeys::GamePath, folder);
    m_platform.flushSettings();
}

void AppSettings::flush() {
    m_platform.flushSettings();
}

} // namespace qm
