#pragma once
// The level options window. It edits a copy of the level's settings that follows every change of a
// field, so whatever closes the window ("Ok", "Cancel", Escape or the frame), settings() holds the
// session's result for the caller to apply. A gold box that does not hold a whole number is reported
// (message box) but left as typed; nothing stops it from being saved.
#include "model/Level.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace qm {

class Platform;

class Options : public QDialog {
    Q_OBJECT
  public:
    // The fields start from the default settings of a new level.
    explicit Options(Platform& platform, QWidget* parent = nullptr);

    // Puts settings into the fields, without the gold check's message.
    void Load(const LevelSettings& settings);
    // What the fields hold now: the result of a session.
    const LevelSettings& settings() const { return m_settings; }
    // Types a level name into the name field.
    void SetLevelName(const QString& name);

    // The gold check of box `Index` (1..4): a message box when it holds no whole number. Runs when the
    // box is left and, for a box not checked since its last change, when the window closes.
    void Text1_Change(int Index);
    void Command1_Click();
    void Command2_Click();

    // Whole decimal numbers, digits only: what the map file takes as a gold amount.
    static bool IsGoldNumber(const QString& text);

    QLineEdit* Text1(int index) const { return m_text[static_cast<size_t>(index)]; }
    QSlider* Slider1 = nullptr;
    QLabel* playersValue = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void textChanged(int index);
    void checkGold(int index); // Text1_Change once per change of the box

    LevelSettings m_settings;
    Platform& m_platform;
    std::array<QLineEdit*, 5> m_text{};
    bool m_refreshing = false;
    std::array<bool, 5> m_checked{true, true, true, true, true}; // box checked since its last change
};

} // namespace qm
