#pragma once
// The launcher: the map's name and size, the level options, and the ways into the editor.
// Its size control stays the source of the level's size for the whole run.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

#include <functional>

namespace qm {

class Platform;
class SoundSystem;

class Form1 : public QWidget {
    Q_OBJECT
  public:
    Form1(Platform& platform, SoundSystem& sound, QWidget* parent = nullptr);

    // Wiring, set once by the application.
    std::function<void(const QString&)> nameChanged; // the level options' name field follows the name box
    std::function<void()> showOptions;
    // Asked first by "Create Level": false (unsaved changes kept) leaves the launcher as it is.
    std::function<bool()> mayReplaceLevel;
    std::function<void()> createLevel; // after the launcher has hidden itself
    std::function<void()> loadMap;
    std::function<void()> showAbout;
    std::function<void()> quitting; // "Quit" ends the run cleanly: the last thing before the program ends

    int mapSize() const { return HScroll1.value(); }
    void setMapSize(int size) { HScroll1.setValue(size); }

    void Form_Load();
    void HScroll1_Change();
    void Text1_Change();
    void Command1_Click(); // "Create Level using above settings"
    void Command2_Click(); // "About"
    void Command3_Click(); // "Quit"
    void Command4_Click(); // "Map Options"
    void Command5_Click(); // "Load Map"
    void Command6_Click(); // "Distribute a map"
    void Image1_Click();

    QLabel Label1;
    QScrollBar HScroll1{Qt::Horizontal};
    QLabel NameLabel{QStringLiteral("Map Name:")};
    QLineEdit Text1{QStringLiteral("Untitled")};
    QPushButton Command4{QStringLiteral("Map Options")};
    QPushButton Command1{QStringLiteral("Create Level using above settings")};
    QFrame Line1[2];
    QPushButton Command5{QStringLiteral("Load Map")};
    QPushButton Command6{QStringLiteral("Distribute a map")};
    QPushButton Command2{QStringLiteral("About")};
    QPushButton Command3{QStringLiteral("Quit")};
    QLabel Image1;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Platform& m_platform;
    SoundSystem& m_sound;
};

} // namespace qm
