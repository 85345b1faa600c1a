#pragma once
// The credits window: lines that scroll up through a picture, once per run. The first showing starts
// the animation (Form_Load); it goes on while the window is hidden until the last credit line has
// left the picture, and a later showing finds the lines where they are.
#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class QTimer;

namespace qm {

class Platform;
class SoundSystem;

class About : public QDialog {
    Q_OBJECT
  public:
    static constexpr int LabelCount = 15;
    // 20 twips at 15 twips to the pixel.
    static constexpr double Step = 20.0 / 15.0;

    // The backdrop is <program folder>/art/credits.png, or a dark gradient where it is missing.
    About(Platform& platform, SoundSystem& sound, QWidget* parent = nullptr);

    void Form_Load();
    void Timer1_Timer();
    void Command1_Click();

    bool loaded() const { return m_loaded; }
    // Top edge of label i inside the picture, in pixels.
    double labelTop(int i) const { return m_top[static_cast<size_t>(i)]; }
    QLabel* Label1(int i) const { return m_labels[static_cast<size_t>(i)]; }

    QWidget* Picture1 = nullptr;
    QPushButton* Command1 = nullptr;
    QTimer* Timer1 = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void place(int i);

    SoundSystem& m_sound;
    std::array<QLabel*, LabelCount> m_labels{};
    std::array<double, LabelCount> m_top{};
    bool m_loaded = false;
};

} // namespace qm
