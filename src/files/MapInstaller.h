#pragma once
// Compiles a saved text map with the map compiler and installs the compiled files and the two thumbnails
// into the game's custom-level folder. Every failure is reported to the user in a "Save map" box, with
// what the compiler said about it.
#include <QString>
#include <QStringList>

namespace qm {

class Platform;
class LevelFilesHost;

class MapInstaller {
  public:
    // The title of every message box of saving and installing a map.
    static inline const QString SaveMapTitle = QStringLiteral("Save map");

    // How long the compiler may run before it is stopped, unless setCompilerTimeout says otherwise.
    static constexpr int CompilerTimeoutMs = 30000;
    static constexpr int MaxAttempts = 10;
    // Characters of the compiler's standard error shown in the failure box.
    static constexpr int MaxCompilerMessage = 2000;

    // The compiler defaults to the program folder's own "compile".
    MapInstaller(Platform& platform, LevelFilesHost& host);

    // Tests point this at a stand-in; extra arguments follow the compiler's own.
    void setCompilerProgram(const QString& program, const QStringList& extraArguments = {});
    QString compilerProgram() const;
    // The compiler's time limit in milliseconds (tests shorten it to try a compiler that hangs).
    void setCompilerTimeout(int milliseconds) { m_compilerTimeoutMs = milliseconds; }
    int compilerTimeout() const { return m_compilerTimeoutMs; }

    // `userFolder` holds the saved `fileName`; the game files are named after `rawName`, and the game shows
    // the level as `title` (the raw name when empty). True when all eight files were installed; false after
    // a reported failure or when no game folder was given.
    bool CompileAndInstall(const QString& userFolder, const QString& fileName, const QString& rawName,
                           const QString& title = {});

    // The game folder of the last install.
    QString GamePath() const { return m_gamePath; }
    // Install attempts made by the last CompileAndInstall (0 when it stopped before installing).
    int attemptsMade() const { return m_attempts; }

    // The compiler's six output files, in install order.
    static const QStringList& OutputFiles();
    // The compiler's working folder inside `userFolder` ("compile"), which holds the working copy of the
    // level being saved and the compiler's output, and nothing of the user's.
    static QString WorkFolder(const QString& userFolder);
    // The working copy's file name in that folder ("Send.map"), which the compiler is given.
    static QString WorkingCopyName();

  private:
    bool prepareCompilerInput(const QString& userFolder, const QString& fileName);
    bool runCompiler(const QString& userFolder, const QString& rawName, const QString& title);
    bool installOnce(const QString& userFolder, const QString& rawName);
    void fail(const QString& text);

    Platform& m_platform;
    LevelFilesHost& m_host;
    QString m_compilerProgram;
    QStringList m_extraArguments;
    QString m_gamePath;
    int m_attempts = 0;
    int m_compilerTimeoutMs = CompilerTimeoutMs;
};

} // namespace qm
