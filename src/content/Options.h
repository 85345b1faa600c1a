#pragma once
// The level options window, bound to the level's settings: every change of a field is written to
// them at once, so "Ok", "Cancel", Escape and the frame all keep it. A gold box that does not hold a
// whole number is reported (message box) but left as typed; nothing stops it from being saved.
#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace qm {

class Platform;
struct LevelSettings;

class Options : public QDialog {
    Q_OBJECT
  public:
    // `settings` must outlive the window; the fields start from it.
    Options(Platform& platform, LevelSettings& settings, QWidget* parent = nullptr);

    // Puts the settings into the fields (after a load), without the gold check's message.
    void RefreshFromSettings();
    // The launcher's name box feeds the level name.
    void SetLevelName(const QString& name);

    // Runs whenever the text of box `Index` changes: 0 is the name, 1..4 the players' gold.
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

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void textChanged(int index);

    LevelSettings& m_settings;
    Platform& m_platform;
    std::array<QLineEdit*, 5> m_text{};
    bool m_refreshing = false;
};

} // namespace qm
